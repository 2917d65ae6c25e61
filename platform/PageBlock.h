#pragma once
// A block of memory in pages of its own (an anonymous mapping), for
// buffers of megabytes that live only for one task: it never takes a place
// among the heap's blocks, only the pages written are ever touched, and all
// of it goes back when the block does. Zero-filled.
#include <cstddef>

namespace platform {

// Pages of their own for `size` bytes (zero-filled), null when the system
// gives none or size is 0; and their release.
void* mapPages(std::size_t size);
void unmapPages(void* pages, std::size_t size);

class PageBlock {
 public:
  PageBlock() = default;
  // No block (data() null) when the system gives no pages.
  explicit PageBlock(std::size_t size);
  ~PageBlock();
  PageBlock(PageBlock&& other) noexcept;
  PageBlock& operator=(PageBlock&& other) noexcept;
  PageBlock(const PageBlock&) = delete;
  PageBlock& operator=(const PageBlock&) = delete;

  char* data() const { return data_; }
  std::size_t size() const { return data_ ? size_ : 0; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace platform
