#include "platform/PageResource.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

std::size_t wholePages(std::size_t bytes) {
  const std::size_t page = pageSize();
  return (bytes + page - 1) / page * page;
}

}  // namespace

void* PageResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (alignment > pageSize() || bytes > SIZE_MAX - pageSize()) throw std::bad_alloc();
  void* p = ::mmap(nullptr, wholePages(bytes == 0 ? 1 : bytes), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

void PageResource::do_deallocate(void* p, std::size_t bytes, std::size_t) {
  ::munmap(p, wholePages(bytes == 0 ? 1 : bytes));
}

}  // namespace platform
