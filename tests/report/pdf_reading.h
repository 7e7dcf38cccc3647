// Reading back the PDF files the report writes: the text of each page as
// pdftotext gives it, where poppler-utils is installed, and the fonts the
// file carries.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

inline bool HasPdfToText() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

// pdftotext's reading of the file, one entry a page, or nothing where
// pdftotext is not installed. `layout` keeps the cells of a table row on
// one line.
inline std::optional<std::vector<std::string>> PdfPageTexts(const std::string& pdf,
                                                            bool layout = false) {
  if (!HasPdfToText()) return std::nullopt;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("korvex-pdftext-" + std::to_string(::getpid()));
  {
    std::ofstream file(path, std::ios::binary);
    file << pdf;
  }
  std::string text;
  if (FILE* pipe = ::popen((std::string("pdftotext -enc UTF-8 ") + (layout ? "-layout '" : "'") +
                            path.string() + "' - 2>/dev/null")
                               .c_str(),
                           "r")) {
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, read);
    ::pclose(pipe);
  }
  std::filesystem::remove(path);
  // Each page ends with a form feed.
  std::vector<std::string> pages;
  for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos;
       start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

inline std::optional<std::string> PdfToText(const std::string& pdf) {
  const auto pages = PdfPageTexts(pdf);
  if (!pages) return std::nullopt;
  std::string text;
  for (const std::string& page : *pages) text += page + '\f';
  return text;
}

// The names of the TrueType fonts embedded whole or as subsets: each has a
// FontFile2 stream, named by its descriptor.
inline std::vector<std::string> EmbeddedFontNames(const std::string& pdf) {
  std::vector<std::string> names;
  for (std::size_t at = pdf.find("/FontFile2"); at != std::string::npos;
       at = pdf.find("/FontFile2", at + 1)) {
    const std::size_t descriptor = pdf.rfind("/FontDescriptor", at);
    const std::size_t name = pdf.find("/FontName /", descriptor);
    if (descriptor == std::string::npos || name == std::string::npos || name > at) continue;
    const std::size_t start = name + 11;
    names.push_back(pdf.substr(start, pdf.find_first_of(" /\n>", start) - start));
  }
  return names;
}

// `text` without spaces and line breaks, so a row wrapped anywhere still
// matches its whole.
inline std::string Squeezed(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
  return text;
}

}  // namespace korvex
