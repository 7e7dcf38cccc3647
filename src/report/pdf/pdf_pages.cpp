// Page breaks of the PDF report.
#include "report/pdf/pdf_pages.h"

#include <algorithm>
#include <cmath>

namespace korvex {
namespace {

// The height from `first` to the end of the first block that does not keep
// with its next, gaps between them included.
double KeptRunHeight(const std::vector<PageBlock>& blocks, std::size_t first) {
  double height = blocks[first].height;
  for (std::size_t i = first; i + 1 < blocks.size() && blocks[i].keep_with_next; ++i)
    height += blocks[i + 1].gap_before + blocks[i + 1].height;
  return height;
}

}  // namespace

std::vector<PagePlace> PlaceOnPages(const std::vector<PageBlock>& blocks, double page_height) {
  std::vector<PagePlace> places;
  places.reserve(blocks.size());
  std::size_t page = 0;
  double y = 0;  // the end of what the page holds so far
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const PageBlock& block = blocks[i];
    const bool page_empty = y == 0;
    const double top = page_empty ? 0 : y + block.gap_before;
    // A run of headings and its first content move together, unless the
    // run would not fit on a page of its own either.
    const double run = KeptRunHeight(blocks, i);
    const double needed = run <= page_height ? run : block.height;
    if (!page_empty && top + needed > page_height) {
      ++page;
      y = 0;
      places.push_back({page, 0});
    } else {
      places.push_back({page, top});
    }
    y = places.back().top + block.height;
    if (y > page_height) {
      // Overlong: it spills over further pages; the next block starts fresh.
      page += static_cast<std::size_t>(std::ceil(y / page_height));
      y = 0;
    }
  }
  return places;
}

std::size_t PagesFilled(const std::vector<PageBlock>& blocks, const std::vector<PagePlace>& places,
                        double page_height) {
  std::size_t pages = 1;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const double end = places[i].top + blocks[i].height;
    const auto spill =
        end > page_height ? static_cast<std::size_t>(std::ceil(end / page_height)) - 1 : 0;
    pages = std::max(pages, places[i].page + spill + 1);
  }
  return pages;
}

}  // namespace korvex
