#pragma once
// A memory resource that gives every block pages of its own (an anonymous
// mapping), as the upstream of a std::pmr::monotonic_buffer_resource whose
// blocks live for one task: a block never takes a place among the heap's
// blocks, only its pages written are ever touched, and it goes back whole.
#include <cstddef>
#include <memory_resource>

namespace platform {

class PageResource : public std::pmr::memory_resource {
 private:
  // Throws std::bad_alloc when the system gives no pages or the alignment
  // asked for is coarser than a page.
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace platform
