// Decoding is strict UTF-8; a bad sequence is replaced as far as it looked
// valid (its maximal subpart), so the bytes after it are read afresh.
#include "output/visible_text.h"

#include <cstdio>

namespace korvex {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsBidiControl(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
         code == 0x200E || code == 0x200F || code == 0x061C;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The lead bytes of UTF-8 and the range the byte after each must fall in,
// which rules out overlong forms, surrogates and code points past U+10FFFF.
// A byte in none of these starts no sequence.
struct Lead {
  unsigned char first;
  unsigned char last;
  int length;
  unsigned char low;
  unsigned char high;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

const Lead* LeadOf(unsigned char byte) {
  for (const Lead& lead : kLeads)
    if (byte >= lead.first && byte <= lead.last) return &lead;
  return nullptr;
}

std::string Visible(std::string_view text, bool keep_line_feeds) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    char32_t code = byte;
    size_t length = 1;
    if (byte >= 0x80) {
      const Lead* lead = LeadOf(byte);
      if (lead == nullptr) {
        out += kReplacement;
        ++at;
        continue;
      }
      code = byte & (0xFF >> (lead->length + 1));
      for (; static_cast<int>(length) < lead->length; ++length) {
        if (at + length >= text.size()) break;
        const auto next = static_cast<unsigned char>(text[at + length]);
        const unsigned char low = length == 1 ? lead->low : 0x80;
        const unsigned char high = length == 1 ? lead->high : 0xBF;
        if (next < low || next > high) break;
        code = code << 6 | (next & 0x3F);
      }
      if (static_cast<int>(length) < lead->length) {
        out += kReplacement;
        at += length;
        continue;
      }
    }
    char escape[16];  // "<U+10FFFF>" and its end, with room to spare
    if (IsControl(code) && !(keep_line_feeds && code == '\n')) {
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(code));
      out += escape;
    } else if (IsBidiControl(code)) {
      std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(code));
      out += escape;
    } else {
      out.append(text, at, length);
    }
    at += length;
  }
  return out;
}

}  // namespace

std::string VisibleText(std::string_view utf8) { return Visible(utf8, false); }

std::string VisibleLines(std::string_view utf8) { return Visible(utf8, true); }

}  // namespace korvex
