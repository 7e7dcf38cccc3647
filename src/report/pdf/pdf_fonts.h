// The fonts a PDF report embeds: DejaVu from the system's font folder, so
// every character the calculator writes (π, ≤, Greek and Cyrillic names)
// prints as itself on any reader.
#pragma once

#include <string>
#include <vector>

namespace korvex {

inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

struct PdfFonts {
  std::string sans;  // text and headings
  std::string mono;  // steps, values and point lines
  // Files of the folder that could not be loaded; their text falls back to
  // the system's default fonts.
  std::vector<std::string> missing;
};

// Adds the DejaVu files of `folder` to the running QGuiApplication's fonts.
// Call once per application: each call adds the files again.
PdfFonts LoadPdfFonts(const std::string& folder = kDejaVuFolder);

// "the PDF report's fonts are missing (...); it uses the system's fonts", or
// empty when nothing is missing.
std::string MissingFontsText(const PdfFonts& fonts);

}  // namespace korvex
