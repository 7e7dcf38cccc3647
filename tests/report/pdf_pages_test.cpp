// Page breaks of the PDF report: between blocks, headings with what follows.
#include "report/pdf/pdf_pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex {
namespace {

// One layout scenario: the blocks given to PlaceOnPages, the page and top each block should get,
// in the same order, and the page count PagesFilled should give; the name goes into every failure
// message.
struct PagesCase {
  const char* name;
  std::vector<PageBlock> blocks;
  std::vector<PagePlace> places;
  std::size_t pages;
};

// Pages are 100 high. In the second case the 60 block takes page 0 at top 0; the 41 block with its
// gap of 5 would end at 106, past 100, so it opens page 1 at top 0 without the gap, and the 10
// block follows at 41 + 5 = 46.
TEST(PdfPagesTest, BreaksBetweenBlocksAndKeepsHeadingsWithTheirContent) {
  constexpr double kPage = 100;
  const PagesCase cases[] = {
      {"gaps between blocks", {{30, 5, false}, {30, 5, false}}, {{0, 0}, {0, 35}}, 1},
      {"a block that does not fit starts the next page, without its gap",
       {{60, 0, false}, {41, 5, false}, {10, 5, false}},
       {{0, 0}, {1, 0}, {1, 46}},
       2},
      {"a heading goes with the row after it",
       {{70, 0, false}, {10, 0, true}, {25, 0, false}},
       {{0, 0}, {1, 0}, {1, 10}},
       2},
      {"headings in a row travel together",
       {{60, 0, false}, {10, 0, true}, {10, 0, true}, {25, 0, false}},
       {{0, 0}, {1, 0}, {1, 10}, {1, 20}},
       2},
      {"a heading that keeps with nothing stays",
       {{70, 0, false}, {10, 0, false}, {25, 0, false}},
       {{0, 0}, {0, 70}, {1, 0}},
       2},
      {"a run longer than any page leaves its heading where it is",
       {{50, 0, false}, {10, 0, true}, {95, 0, false}},
       {{0, 0}, {0, 50}, {1, 0}},
       2},
      {"a block taller than a page runs over the next, the block after starts fresh",
       {{10, 0, false}, {250, 0, false}, {10, 5, false}},
       {{0, 0}, {1, 0}, {4, 0}},
       5},
  };
  for (const PagesCase& test : cases) {
    const std::vector<PagePlace> places = PlaceOnPages(test.blocks, kPage);
    ASSERT_EQ(places.size(), test.places.size()) << test.name;
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_EQ(places[i].page, test.places[i].page) << test.name << ", block " << i;
      EXPECT_DOUBLE_EQ(places[i].top, test.places[i].top) << test.name << ", block " << i;
    }
    // In the last case the 250 block covers pages 1 to 3, the block after it opens page 4, so five
    // pages are filled.
    EXPECT_EQ(PagesFilled(test.blocks, places, kPage), test.pages) << test.name;
  }
  // No blocks still make one page.
  EXPECT_EQ(PagesFilled({}, {}, kPage), 1u);
}

}  // namespace
}  // namespace korvex
