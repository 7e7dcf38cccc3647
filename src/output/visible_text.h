// User text made safe to show where bytes are read as they come: a terminal,
// an HTML or Markdown report, a CSV file.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// `utf8` with every character shown that could otherwise act instead of
// being read: control characters (C0, DEL, C1) as "\x1b", the bidirectional
// marks, embeddings, overrides and isolates as "<U+202E>", and each broken
// or overlong UTF-8 sequence (or encoded surrogate) as one U+FFFD. All other
// text, letters and symbols of any script, passes unchanged.
std::string VisibleText(std::string_view utf8);

// The same for text of several lines: its line feeds stay line feeds.
std::string VisibleLines(std::string_view utf8);

}  // namespace korvex
