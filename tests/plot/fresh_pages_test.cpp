#include "plot/fresh_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace korvex {
namespace {

// Pages of a fresh anonymous mapping: those of the stretch become present,
// the others stay untouched, and what the stretch's first page already held
// is kept.
TEST(FreshPages, TheStretchsPagesArePresentAndKeepTheirContent) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 8;
  void* mapping =
      mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  auto* bytes = static_cast<unsigned char*>(mapping);
  std::memset(bytes + 2 * page, 0x5a, 100);  // page 2 holds data before the stretch

  const bool taken = TakeFreshPages(bytes + 2 * page + 100, 2 * page);  // ends inside page 4
  if (!taken) {
    munmap(mapping, kPages * page);
    GTEST_SKIP() << "this kernel cannot take pages in advance";
  }
  unsigned char resident[kPages] = {};
  ASSERT_EQ(mincore(mapping, kPages * page, resident), 0);
  for (std::size_t k = 0; k < kPages; ++k)
    EXPECT_EQ(resident[k] & 1, k >= 2 && k <= 4 ? 1 : 0) << "page " << k;
  for (std::size_t k = 0; k < 100; ++k) ASSERT_EQ(bytes[2 * page + k], 0x5a) << k;
  for (std::size_t k = 100; k < 3 * page; ++k) ASSERT_EQ(bytes[2 * page + k], 0) << k;
  munmap(mapping, kPages * page);
}

// Asking for more than a vector's room takes what room there is; its items
// stay as they were.
TEST(FreshPages, AheadOfAVectorKeepsItsItems) {
  std::vector<double> items(1000);
  std::iota(items.begin(), items.end(), 0.0);
  items.reserve(1 << 16);
  TakePagesAhead(items, 1 << 20);
  ASSERT_EQ(items.size(), 1000u);
  for (std::size_t k = 0; k < items.size(); ++k) ASSERT_EQ(items[k], static_cast<double>(k));
  items.resize(1 << 16, 7.0);
  EXPECT_EQ(items.back(), 7.0);
}

}  // namespace
}  // namespace korvex
