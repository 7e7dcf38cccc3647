// The report as a PDF file, the same for both front ends: the HTML report's
// headings, tables and notes in its order, each graph as the SVG chart draws
// it, the text in embedded fonts, and a page footer. A page breaks between
// table rows, never through one, and a heading goes with what follows it.
#pragma once

#include <optional>
#include <string>

#include "report/pdf/pdf_fonts.h"
#include "report/report_model.h"
#include "report/report_text.h"

namespace korvex {

enum class PdfPaper { kA4, kLetter };

// Needs a running QGuiApplication (the program's, or a PdfApplication).
// Only `links.csv_files` is used: a PDF report always draws its graphs.
// Nothing when Qt could not write the file.
std::optional<std::string> PdfReport(const Report& report, const ReportLinks& links, PdfPaper paper,
                                     const PdfFonts& fonts);

}  // namespace korvex
