// Where each block of a PDF report goes: page breaks fall between blocks,
// never inside one, and a heading goes to the next page with what follows it.
#pragma once

#include <cstddef>
#include <vector>

namespace korvex {

struct PageBlock {
  double height = 0;
  // Space above the block, dropped at the top of a page.
  double gap_before = 0;
  // Goes onto the same page as the block after it.
  bool keep_with_next = false;
};

struct PagePlace {
  std::size_t page = 0;
  double top = 0;
};

// One place per block, on pages of `page_height`. A block taller than a page
// starts a page of its own and runs on over the pages after it; the next
// block starts on a fresh page after it.
std::vector<PagePlace> PlaceOnPages(const std::vector<PageBlock>& blocks, double page_height);

// The pages the placed blocks fill, at least one.
std::size_t PagesFilled(const std::vector<PageBlock>& blocks, const std::vector<PagePlace>& places,
                        double page_height);

}  // namespace korvex
