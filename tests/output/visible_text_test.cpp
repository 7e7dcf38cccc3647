// What user text looks like once it is safe for a terminal or a report:
// controls and direction marks spelled out, broken UTF-8 replaced, every
// other character as it was.
#include "output/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// U+FFFD, the replacement character, in UTF-8.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(VisibleText, SpellsOutWhatWouldActAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    std::string visible;
  };
  // Adjacent literals stop a hex escape from taking in the hex digits after it. The length of 6
  // keeps the embedded NUL. A control is spelled as \x and two lowercase hex digits, C1 ones too
  // once decoded, while a direction mark becomes <U+hex>. U+00A0 is kept, just past the C1 range.
  const Case cases[] = {
      {"escape that recolours a terminal", "1+\x1b[31m2", "1+\\x1b[31m2"},
      {"bell, NUL and DEL",
       std::string("a\x07"
                   "b\0c\x7f",
                   6),
       "a\\x07b\\x00c\\x7f"},
      {"tab, line feed and carriage return", "a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd"},
      {"C1 control sequence introducer",
       "x\xC2\x9B"
       "2J",
       "x\\x9b2J"},
      {"C1 range ends", "\xC2\x80\xC2\x9F\xC2\xA0", "\\x80\\x9f\xC2\xA0"},
      {"right-to-left override",
       "1+\xE2\x80\xAE"
       "2",
       "1+<U+202E>2"},
      {"isolates and marks", "\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
       "<U+2066><U+2069><U+200E><U+200F><U+061C>"},
      {"embedding start", "\xE2\x80\xAA", "<U+202A>"},
      {"lone continuation bytes, each replaced",
       "a\x80\xBF"
       "b",
       "a" + kFffd + kFffd + "b"},
      {"lone C1 byte is no control but broken",
       "a\x9b"
       "b",
       "a" + kFffd + "b"},
      {"sequence cut short, then ASCII",
       "\xE2\x82"
       "x",
       kFffd + "x"},
      {"sequence cut at the end", "1\xF0\x9F\x98", "1" + kFffd},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd},
      {"overlong three-byte NUL", "\xE0\x80\x80", kFffd + kFffd + kFffd},
      {"encoded surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"bytes that start nothing", "\xF5\xFF", kFffd + kFffd},
      {"new lead after a cut sequence", "\xE2\xE2\x82\xAC", kFffd + "\xE2\x82\xAC"},
      {"plain ASCII", "sin(x)^2 + 3,5", "sin(x)^2 + 3,5"},
      {"backslash stays", "a\\x1b", "a\\x1b"},
      {"symbols and scripts", "\xCF\x80\xE2\x89\xA4\xCE\xB1\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80",
       "\xCF\x80\xE2\x89\xA4\xCE\xB1\xD0\x96\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"highest code point and no-break space", "\xF4\x8F\xBF\xBF\xC2\xA0",
       "\xF4\x8F\xBF\xBF\xC2\xA0"},
      {"empty", "", ""},
  };
  // The case name is printed so a failure shows which rule broke.
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.visible) << c.name;
}

TEST(VisibleLines, KeepsLineFeedsOnly) {
  // Line feeds pass through, while escape, carriage return and tab are spelled out, even within a
  // line ending "\r\n".
  EXPECT_EQ(VisibleLines("a\x1b\nb\r\n\tc\n"), "a\\x1b\nb\\x0d\n\\x09c\n");
}

}  // namespace
}  // namespace korvex
