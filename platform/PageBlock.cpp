/*
 * Owns an anonymous private mapping through a move-only object. The size stays beside the pointer
 * because munmap needs it, and a moved-from block is null, so its destructor unmaps nothing.
 */
#include "platform/PageBlock.h"

#include <sys/mman.h>

#include <utility>

namespace platform {

void* mapPages(std::size_t size) {
  if (size == 0) return nullptr;
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void unmapPages(void* pages, std::size_t size) {
  if (pages) ::munmap(pages, size);
}

PageBlock::PageBlock(std::size_t size) : data_(static_cast<char*>(mapPages(size))), size_(size) {}

PageBlock::~PageBlock() {
  unmapPages(data_, size_);
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
  // Without this test a self-move would unmap the pages and keep the pointer to them.
  if (this != &other) {
    unmapPages(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace platform
