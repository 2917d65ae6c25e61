// Blocks of pages of their own: page-aligned, every byte asked for usable,
// only written pages resident, and unmapped when handed back.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "platform/PageResource.h"

namespace {

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// Resident pages of [p, p + bytes); -1 when the range is not mapped.
long residentPages(void* p, std::size_t bytes) {
  const std::size_t pages = (bytes + kPage - 1) / kPage;
  std::vector<unsigned char> in(pages);
  if (::mincore(p, bytes, in.data()) != 0) return errno == ENOMEM ? -1 : -2;
  long n = 0;
  for (unsigned char c : in) n += c & 1;
  return n;
}

TEST(PageResourceTest, BlocksOfAnySizeArePageAlignedAndWholly) {
  platform::PageResource pages;
  for (std::size_t bytes : {std::size_t{1}, kPage - 1, kPage, kPage + 1, 3 * kPage + 17}) {
    void* p = pages.allocate(bytes, alignof(std::max_align_t));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kPage, 0u) << bytes;
    std::memset(p, 0xA5, bytes);  // every byte asked for is ours (ASan or a fault tells otherwise)
    EXPECT_EQ(static_cast<unsigned char*>(p)[bytes - 1], 0xA5);
    pages.deallocate(p, bytes, alignof(std::max_align_t));
    char* last = static_cast<char*>(p) + (bytes - 1) / kPage * kPage;
    EXPECT_EQ(residentPages(last, 1), -1) << bytes;  // the last page went too
  }
  EXPECT_THROW(pages.allocate(kPage, 2 * kPage), std::bad_alloc);
  EXPECT_THROW(pages.allocate(SIZE_MAX - 1, 8), std::bad_alloc);
}

TEST(PageResourceTest, OnlyWrittenPagesAreResidentAndAllGoesBack) {
  platform::PageResource pages;
  const std::size_t bytes = 64 * kPage;
  auto* p = static_cast<char*>(pages.allocate(bytes, 16));
  EXPECT_EQ(residentPages(p, bytes), 0);
  p[0] = 1;
  p[10 * kPage + 5] = 2;
  EXPECT_EQ(residentPages(p, bytes), 2);
  pages.deallocate(p, bytes, 16);
  EXPECT_EQ(residentPages(p, bytes), -1);  // unmapped
}

}  // namespace
