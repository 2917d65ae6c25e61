/*
 * Serves each allocation with a mapping of its own, rounded up to whole pages.
 */
#include "platform/PageResource.h"

#include <unistd.h>

#include <cstdint>
#include <new>

#include "platform/PageBlock.h"

namespace platform {

namespace {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

std::size_t wholePages(std::size_t bytes) {
  const std::size_t page = pageSize();
  // With pages of 4096 bytes, 4096 stays 4096 and 4097 becomes 8192.
  return (bytes + page - 1) / page * page;
}

}  // namespace

void* PageResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  // The size bound keeps the sum in wholePages from wrapping round.
  if (alignment > pageSize() || bytes > SIZE_MAX - pageSize()) throw std::bad_alloc();
  void* p = mapPages(wholePages(bytes == 0 ? 1 : bytes));
  if (!p) throw std::bad_alloc();
  return p;
}

void PageResource::do_deallocate(void* p, std::size_t bytes, std::size_t) {
  // Must round exactly as do_allocate does, or the length would not match the mapping.
  unmapPages(p, wholePages(bytes == 0 ? 1 : bytes));
}

}  // namespace platform
