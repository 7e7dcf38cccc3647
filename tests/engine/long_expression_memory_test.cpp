// How much memory a solve of a long expression takes at its peak, per byte
// of the expression. This program replaces the global operator new to count
// the bytes held, so it holds no other tests.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "counting_allocator.h"
#include "test_support.h"

namespace korvex {
namespace {

std::string Repeated(const std::string& unit, std::size_t times, const std::string& last) {
  std::string text;
  text.reserve(unit.size() * times + last.size());
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text + last;
}

// The most the engine held during the solve, beyond what it held before,
// per byte of the text.
double PeakBytesPerInputByte(Engine& engine, const std::string& text, bool& solved) {
  const std::size_t before = testing::HeldBytes();
  testing::ResetPeak();
  solved = engine.Solve(text);
  return static_cast<double>(testing::PeakBytes() - before) / static_cast<double>(text.size());
}

TEST(LongExpression, SolvesWithinABoundedMemoryPerInputByte) {
  struct Case {
    std::string text;
    std::string answer;
    std::size_t steps;
    // Most of it is the token list and its places; a step log of many
    // separate rewrites (a product per term) adds its own.
    double bytes_per_input_byte;
  };
  // A one-character token for every byte is the most tokens a text can
  // have; calls and groups add steps and rewrites of their own. The
  // grouped text is kept shorter, as each of its groups costs a search of
  // the list.
  const Case cases[] = {
      {Repeated("1+", 1 << 20, "1"), "1048577", 1, 28},
      {Repeated("2*3-", 1 << 19, "1"), "-3145717", 2, 48},
      {Repeated("sqrt[4]*(2+3)-", 5000, "1"), "-49981", 2 * 5000 + 2, 44},
  };
  for (const Case& c : cases) {
    testing::TestCalculator calc;
    calc.functions = Catalogue::FromLines({"sqrt#p#1#square root"});
    bool solved = false;
    const double per_byte = PeakBytesPerInputByte(calc.engine, c.text, solved);
    ASSERT_TRUE(solved) << c.text.substr(0, 40);
    EXPECT_EQ(calc.engine.tokens()[0], c.answer);
    EXPECT_EQ(calc.engine.steps().size(), c.steps);
    EXPECT_LE(per_byte, c.bytes_per_input_byte) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace korvex
