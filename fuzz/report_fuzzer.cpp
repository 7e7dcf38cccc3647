// Fuzzes the report writers: a report of solved and plotted items made from
// the input's bytes (any texts, any points, NaN and infinities included),
// written as HTML, Markdown and PDF.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "report/html_report.h"
#include "report/markdown_report.h"
#include "report/pdf/pdf_application.h"
#include "report/pdf/pdf_report.h"

namespace {

// Short texts keep each input's PDF small; the bytes decide where they end.
std::string Text(FuzzedDataProvider& input) { return input.ConsumeRandomLengthString(24); }

std::vector<std::string> Lines(FuzzedDataProvider& input) {
  std::vector<std::string> lines(input.ConsumeIntegralInRange<std::size_t>(0, 30));
  for (std::string& line : lines) line = Text(input);
  return lines;
}

korvex::SolvedItem Solved(FuzzedDataProvider& input) {
  korvex::SolvedItem item;
  item.expression = Text(input);
  item.steps = Lines(input);
  item.answered = input.ConsumeBool();
  item.answer_text = Text(input);
  item.plain_answer = Text(input);
  if (input.ConsumeBool()) item.base16 = Text(input);
  if (input.ConsumeBool()) item.base2 = Text(input);
  item.failures = Lines(input);
  return item;
}

korvex::PlottedItem Plotted(FuzzedDataProvider& input) {
  korvex::PlottedItem item;
  item.expression = Text(input);
  item.complete = input.ConsumeBool();
  item.failures = Lines(input);
  for (std::string* field : {&item.variable, &item.start, &item.stop, &item.increment})
    *field = Text(input);
  item.derivative = input.ConsumeBool();
  if (input.ConsumeBool()) {
    korvex::PlotInfo& info = item.info.emplace();
    for (std::string* field : {&info.function, &info.serie, &info.total_calculations,
                               &info.calculations_done, &info.done_mu, &info.done_ms,
                               &info.done_sec, &info.per_calculation_mu, &info.per_calculation_ms})
      *field = Text(input);
  }
  item.series_title = Text(input);
  korvex::SeriesFigures& figures = item.figures;
  for (std::string* field : {&figures.max_value, &figures.min_value, &figures.sum_points,
                             &figures.point_area, &figures.point_mean})
    *field = Text(input);
  item.lists.resize(input.ConsumeIntegralInRange<std::size_t>(0, 3));
  for (korvex::PointList& list : item.lists) {
    list.caption = Text(input);
    list.lines = Lines(input);
  }
  item.points.resize(input.ConsumeIntegralInRange<std::size_t>(0, 64));
  for (korvex::ChartPoint& point : item.points)
    point = {input.ConsumeFloatingPoint<double>(), input.ConsumeFloatingPoint<double>()};
  item.csv = Text(input);
  return item;
}

}  // namespace

// Fontconfig never frees its configuration parse nor the patterns Qt's font
// fallback asks it for (a little more for each new character without a
// DejaVu glyph); they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Qt's fonts and PDF writer need an application, offscreen; one for the run.
  static const korvex::PdfApplication* const application = new korvex::PdfApplication;
  FuzzedDataProvider input(data, size);
  korvex::Report report;
  korvex::ReportLinks links;
  while (input.remaining_bytes() > 0 && report.items.size() < 6) {
    if (input.ConsumeBool()) {
      report.items.push_back(Solved(input));
    } else {
      report.items.push_back(Plotted(input));
      links.csv_files.push_back(Text(input));
      links.pictures.push_back(Text(input));
    }
  }
  // Fewer links than plotted items happen too: the writers go without.
  if (!links.csv_files.empty() && input.ConsumeBool()) links.csv_files.pop_back();
  korvex::HtmlReport(report, links);
  korvex::MarkdownReport(report, links);
  const korvex::PdfPaper paper = size % 2 ? korvex::PdfPaper::kA4 : korvex::PdfPaper::kLetter;
  if (!korvex::PdfReport(report, links, paper, application->fonts())) __builtin_trap();
  return 0;
}
