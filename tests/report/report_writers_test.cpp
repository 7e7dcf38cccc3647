// The report run in a session of its own, its items as a real calculator
// gives them, and their HTML, Markdown and PDF documents.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/calculator.h"
#include "report/html_report.h"
#include "report/markdown_report.h"
#include "report/markup.h"
#include "report/pdf/pdf_application.h"
#include "report/pdf/pdf_report.h"
#include "report/pdf_reading.h"
#include "report/report_builder.h"
#include "report/report_outline.h"
#include "report/report_run.h"
#include "report/report_text.h"

namespace korvex {
namespace {

// Keeps each text the calculator asks to show in `shown`, in order, and displays nothing, so tests
// run without a window.
class SilentMessages : public Messages {
 public:
  void Show(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Keeps each error as one string, title then ": " then message, so a failure is compared whole, as
// in "Syntax error: One or more ( ) are unbalanced".
class RecordingSink : public ErrorSink {
 public:
  void ReportError(const std::string& message, const std::string& title) override {
    lines.push_back(title + ": " + message);
  }
  std::vector<std::string> lines;
};

// Gives each test its own calculator over a fresh temporary root holding one functions file and
// one constants file, removed when the test ends. Solve and Plot here go through RunReport with a
// single item, as a report would, not through the calculator's own Solve and Plot.
class ReportTest : public ::testing::Test {
 protected:
  // The two ini files are written into the root before StartWithoutWindows; random, which
  // RunKeepsASessionOfItsOwn draws from, is one of the functions listed. The calculator's own
  // errors go to calculator_errors_ from here on, so a test can check that a run added none.
  ReportTest() {
    std::ofstream(root_ / "bin" / "functions" / "functions.ini")
        << "sin#t#1#Sine\r\nrandom#p#1#Random\r\n";
    std::ofstream(root_ / "bin" / "constants" / "constants.ini") << "pi#g#3,14159265358979#Pi\r\n";
    calculator_.set_error_sink(&calculator_errors_);
    EXPECT_TRUE(calculator_.StartWithoutWindows());
  }
  ~ReportTest() override { std::filesystem::remove_all(root_); }

  // mkdtemp replaces the six X's with unique characters and creates the directory, which is why
  // the pattern is a writable std::string handed over by data(). The two bin folders the ini files
  // go into are made under it.
  static std::filesystem::path MakeRoot() {
    std::string pattern = std::filesystem::temp_directory_path() / "korvex-report-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "bin" / "functions");
    std::filesystem::create_directories(root / "bin" / "constants");
    return root;
  }

  // Sets the range on the user's session settings as typed text, so a comma decimal such as
  // "0,00001" is taken as the user would type it; a Run started afterwards picks it up through its
  // snapshot.
  void SetRange(const std::string& start, const std::string& stop, const std::string& increment) {
    PlotSettings& settings = calculator_.plot_settings();
    settings.start = start;
    settings.stop = stop;
    settings.increment = increment;
  }
  // A run as a front end starts it: from the user's session as it is now.
  ReportRun Run(const std::vector<ReportRequestItem>& items, ErrorSink* failures = nullptr) {
    // Begin comes first, as a front end calls it; RunReport then works from a snapshot of the
    // session, so what it solves and plots stays out of the user's session, as
    // RunKeepsASessionOfItsOwn checks.
    calculator_.control().Begin();
    return RunReport(calculator_.context(), calculator_.Snapshot(calculator_.session()), items,
                     failures);
  }
  // One solve item alone in a run. If the item is not a SolvedItem, std::get throws; if the run
  // gave no item, at(0) throws after the EXPECT above has recorded why.
  SolvedItem Solve(const std::string& text) {
    const ReportRun run = Run({{text, false}});
    EXPECT_EQ(run.report.items.size(), 1u);
    return std::get<SolvedItem>(run.report.items.at(0));
  }
  // The range is set before Run so its snapshot carries it, then the text runs as one plot item.
  PlottedItem Plot(const std::string& text, const std::string& start, const std::string& stop,
                   const std::string& increment) {
    SetRange(start, stop, increment);
    const ReportRun run = Run({{text, true}});
    EXPECT_EQ(run.report.items.size(), 1u);
    return std::get<PlottedItem>(run.report.items.at(0));
  }

  // Members are built in declaration order: root_ with its folders, messages_ and
  // calculator_errors_ exist before calculator_ is built from root_ and messages_ and before the
  // constructor hands calculator_errors_ to it. Moving calculator_ above them would build it from
  // members not yet made.
  std::filesystem::path root_ = MakeRoot();
  SilentMessages messages_;
  RecordingSink calculator_errors_;
  Calculator calculator_{root_, messages_};
};

TEST_F(ReportTest, SolvedItemsKeepStepsAnswersPatternsAndFailures) {
  const SolvedItem answered = Solve("2+3*4");
  EXPECT_TRUE(answered.answered);
  // 2+3*4 is worked multiplication first: 3*4 gives the step 2+12, then 2+12 gives 14.
  EXPECT_EQ(answered.steps,
            (std::vector<std::string>{"Step 1 (multiply): 2+12", "Step 2 (add): 14"}));
  // The answer text is checked against the calculator's own solve of 14, so its exact format is
  // not spelled out here.
  EXPECT_EQ(answered.answer_text, calculator_.Solve("14").answer_text);
  EXPECT_EQ(answered.plain_answer, "14");
  // 14 is E in hex and 1110 in binary; each pattern has a 0 group before it and a space after
  // every group.
  EXPECT_EQ(answered.base16, "0 E ");
  EXPECT_EQ(answered.base2, "0 1110 ");
  EXPECT_TRUE(answered.failures.empty());

  // Beyond the number systems' 48 bits the patterns are their refusal.
  const SolvedItem large = Solve("2^60");
  // 2^60 needs 61 bits, more than the 48 the patterns cover.
  EXPECT_EQ(large.base16, "Max 48 bit conversion");

  const SolvedItem failed = Solve("1/0");
  EXPECT_FALSE(failed.answered);
  EXPECT_EQ(failed.failures, std::vector<std::string>{"Could not calculate '1/0'"});
  // A failed solve has no patterns at all rather than empty ones.
  EXPECT_FALSE(failed.base16.has_value());
}

TEST_F(ReportTest, PlottedItemKeepsFiguresListsAndPoints) {
  // From -2 to 2 in steps of 1 is five samples; x^2-1 is 3 at both ends, its largest value, and
  // the table starts at x = -2.
  const PlottedItem item = Plot("x^2-1", "-2", "2", "1");
  ASSERT_TRUE(item.info.has_value());
  EXPECT_EQ(item.info->function, "x^2-1");
  EXPECT_EQ(item.info->calculations_done, "5");
  EXPECT_EQ(item.figures.max_value, "3");
  EXPECT_EQ(item.figures.sum_points, "5");
  ASSERT_EQ(item.lists.size(), 6u);
  EXPECT_EQ(item.lists[0].caption, "Table");
  EXPECT_EQ(item.lists[0].lines.front(), "x: -2 = f(x): 3");
  EXPECT_EQ(item.lists[5].caption, "Zero points");
  EXPECT_EQ(item.points.size(), 5u);
  EXPECT_EQ(item.csv.substr(0, 4), "x,y\n");
}

// One run, one session: `ans` and `random` go on from the user's session and
// from item to item, a refused plot shows no series of the one before it,
// and a plot in single mode replaces the series before it as series 1. The
// user's session is left as it was, and the failures go to the sink given.
TEST_F(ReportTest, RunKeepsASessionOfItsOwn) {
  // The user's session before the run: random advances its generator, 6*7 leaves ans at 42, and a
  // single plot of x puts one series in the user's graph. The state kept below is compared after
  // the run.
  calculator_.Solve("random[1000]");
  calculator_.Solve("6*7");
  SetRange("-2", "2", "1");
  calculator_.Plot("x");
  ASSERT_EQ(calculator_.plots().chart().series_count(), 1u);
  const std::vector<ChartPoint> user_points = calculator_.plots().chart().series(1).points();
  const std::vector<std::string> user_steps = calculator_.steps().Texts();
  const std::size_t user_errors = calculator_errors_.lines.size();

  RecordingSink failures;
  // Traced: ans+1 starts from the user's 42, giving 43; ans*2 gives 86; 1/0 fails and leaves ans
  // at 86, which the bare ans then shows; x^2-1 plots; (x is refused for its bracket; x^3 plots
  // after it.
  const ReportRun run = Run({{"ans+1", false},
                             {"ans*2", false},
                             {"1/0", false},
                             {"ans", false},
                             {"random[1000]", false},
                             {"x^2-1", true},
                             {"(x", true},
                             {"x^3", true}},
                            &failures);
  EXPECT_FALSE(run.stopped);
  // all_done stays false here, where nothing was stopped but two items failed.
  EXPECT_FALSE(run.all_done);
  ASSERT_EQ(run.report.items.size(), 8u);
  const auto solved = [&run](std::size_t index) {
    return std::get<SolvedItem>(run.report.items[index]);
  };
  const auto plotted = [&run](std::size_t index) {
    return std::get<PlottedItem>(run.report.items[index]);
  };
  EXPECT_EQ(solved(0).plain_answer, "43");
  EXPECT_EQ(solved(1).plain_answer, "86");
  EXPECT_EQ(solved(2).failures, std::vector<std::string>{"Could not calculate '1/0'"});
  EXPECT_EQ(solved(3).plain_answer, "86");

  // The run's first plot is series 1 even though the user's graph already holds one series.
  ASSERT_TRUE(plotted(5).info.has_value());
  EXPECT_EQ(plotted(5).info->serie, "1");
  EXPECT_EQ(plotted(5).points.size(), 5u);
  EXPECT_TRUE(plotted(5).complete);
  EXPECT_FALSE(plotted(6).info.has_value());
  EXPECT_FALSE(plotted(6).complete);
  EXPECT_TRUE(plotted(6).points.empty());
  // The user's mode is single, so the run's plots replace one another: x^3 takes series 1 again
  // and its table starts at -8 for x = -2.
  ASSERT_EQ(calculator_.plot_settings().mode, PlotMode::kSingle);
  ASSERT_TRUE(plotted(7).info.has_value());
  EXPECT_EQ(plotted(7).info->function, "x^3");
  EXPECT_EQ(plotted(7).info->serie, "1");
  EXPECT_EQ(plotted(7).lists[0].lines.front(), "x: -2 = f(x): -8");

  // Both failures reach the sink given to Run, with their titles, while the calculator's own sink
  // gains nothing.
  EXPECT_EQ(failures.lines,
            (std::vector<std::string>{"Syntax error: Could not calculate '1/0'",
                                      "Syntax error: One or more ( ) are unbalanced"}));
  EXPECT_EQ(calculator_errors_.lines.size(), user_errors);
  // The user's ans, steps and graph are as they were before the run: 42 from 6*7, and one series
  // titled x with the same points.
  EXPECT_EQ(calculator_.CopyAnswerText(), "42");
  EXPECT_EQ(calculator_.steps().Texts(), user_steps);
  ASSERT_EQ(calculator_.plots().chart().series_count(), 1u);
  EXPECT_EQ(calculator_.plots().chart().series(1).title(), "x");
  const std::vector<ChartPoint> points_after = calculator_.plots().chart().series(1).points();
  ASSERT_EQ(points_after.size(), user_points.size());
  for (std::size_t i = 0; i < user_points.size(); ++i)
    EXPECT_TRUE(points_after[i].x == user_points[i].x && points_after[i].y == user_points[i].y);
  // The run drew its random number from where the user's session was, and
  // left the user's generator where it was.
  calculator_.Solve("random[1000]");
  EXPECT_EQ(solved(4).plain_answer, calculator_.CopyAnswerText());
}

// In multiple mode the run's series count from its own empty graph; a plot
// that fails after its series exists shows it with the figures it started
// with.
TEST_F(ReportTest, RunCountsSeriesInItsOwnGraph) {
  // The user's graph gets one series of x in single mode; multiple mode is set only afterwards,
  // and the run's snapshot takes it.
  SetRange("-2", "2", "1");
  calculator_.Plot("x");
  calculator_.plot_settings().mode = PlotMode::kMultiple;
  // y is not a number, so the middle plot fails, yet it still holds series 2 and x^3 gets 3.
  const ReportRun run = Run({{"x^2", true}, {"y", true}, {"x^3", true}});
  ASSERT_EQ(run.report.items.size(), 3u);
  const std::string series[] = {"1", "2", "3"};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& item = std::get<PlottedItem>(run.report.items[i]);
    ASSERT_TRUE(item.info.has_value()) << i;
    EXPECT_EQ(item.info->serie, series[i]) << i;
  }
  const auto& failed = std::get<PlottedItem>(run.report.items[1]);
  EXPECT_EQ(failed.info->function, "y");
  // The failed plot shows the five samples it was set for and n/a for those done.
  EXPECT_EQ(failed.info->total_calculations, "5");
  EXPECT_EQ(failed.info->calculations_done, "n/a");
  EXPECT_EQ(failed.failures, std::vector<std::string>{"'y' is not a number"});
  // The run's three series never reach the user's graph.
  EXPECT_EQ(calculator_.plots().chart().series_count(), 1u);
}

// A stop ends the run: the stopped item is the last one in the report, and a
// stop asked for before an item starts leaves that item out.
TEST_F(ReportTest, StopEndsTheRunAfterTheStoppedItem) {
  // 0 to 100 in steps of 0,00001 is 10,000,001 samples, long enough for the stop to land inside
  // the plot.
  SetRange("0", "100", "0,00001");
  std::optional<ReportRun> run;
  // The snapshot is taken on this thread before the worker starts; the lambda holds run, start and
  // items by reference, and they outlive it because WaitUntilIdle returns before the test reads
  // them.
  const RequestSnapshot start = calculator_.Snapshot(calculator_.session());
  const std::vector<ReportRequestItem> items = {{"2+3", false}, {"x^2", true}, {"7", false}};
  ASSERT_TRUE(calculator_.StartOnWorker(
      [&](RequestContext& context) { run = RunReport(context, start, items); }));
  // Under way in the plot: its samples move the position.
  while (calculator_.busy() && calculator_.control().position() == 0) std::this_thread::yield();
  calculator_.RequestStop();
  // Waiting for idle makes sure the worker has finished assigning run before it is read.
  calculator_.WaitUntilIdle();
  ASSERT_TRUE(run.has_value());
  EXPECT_TRUE(run->stopped);
  EXPECT_FALSE(run->all_done);
  ASSERT_EQ(run->report.items.size(), 2u);
  EXPECT_TRUE(std::get<SolvedItem>(run->report.items[0]).answered);
  const auto& stopped = std::get<PlottedItem>(run->report.items[1]);
  EXPECT_FALSE(stopped.complete);
  ASSERT_TRUE(stopped.info.has_value());
  EXPECT_FALSE(stopped.points.empty());
  // Some samples came in, fewer than the full 10,000,001.
  EXPECT_LT(stopped.points.size(), 10000001u);

  // Begin first, then the stop: the run meets the stop before its first item, reports no items and
  // is marked stopped.
  calculator_.control().Begin();
  calculator_.RequestStop();
  const ReportRun none =
      RunReport(calculator_.context(), calculator_.Snapshot(calculator_.session()), items);
  EXPECT_TRUE(none.stopped);
  EXPECT_TRUE(none.report.items.empty());
}

// Every format renders this sequence: links are counted among the plotted
// items only, a refused plot ends at its note, and an empty list's heading
// does not hold the next element on its page.
TEST_F(ReportTest, OutlineOrdersEveryItemsElementsAndLinksPlotsInTurn) {
  // Three items: a solve, a plot over 1 to 0 with increment 0, which is refused, and a plot of
  // x^2-1 over -2 to 2.
  Report report;
  report.items.push_back(Solve("2+3*4"));
  report.items.push_back(Plot("x", "1", "0", "0"));
  report.items.push_back(Plot("x^2-1", "-2", "2", "1"));
  // Two pictures and two points files go to the plotted items in turn: the refused plot takes the
  // first of each and shows neither, so the third item shows second.png and second.csv.
  ReportLinks links;
  links.pictures = {"first.png", "second.png"};
  links.csv_files = {"first.csv", "second.csv"};
  const std::vector<ReportElement> outline = ReportOutline(report, links);

  std::string kinds;
  // Each element's kind becomes one letter picked from the string by the kind's enum value, so the
  // string's order has to follow ReportElementKind's for the expected letters below to mean
  // anything.
  for (const ReportElement& element : outline) kinds += "HSNXFLGP"[static_cast<int>(element.kind)];
  // Solved: heading, "Solution", steps, answer rows. Refused plot: heading,
  // its failure, range, note. Plot: heading, range, graph, Plot info, Table
  // stats, six lists (Top points is empty), points file.
  EXPECT_EQ(kinds,
            "HSLF"
            "HXFN"
            "HFG"
            "SF"
            "SF"
            "SL"
            "S"
            "SL"
            "SL"
            "SL"
            "SL"
            "P");
  // Elements 0, 4 and 8 are the three item headings, numbered 1 to 3 with Plot: before plotted
  // texts; 7 is the refused plot's note and 10 the third item's graph.
  EXPECT_EQ(outline[0].text, "1. 2+3*4");
  EXPECT_EQ(outline[4].text, "2. Plot: x");
  EXPECT_EQ(outline[7].text, kNoSeriesText);
  EXPECT_EQ(outline[8].text, "3. Plot: x^2-1");
  EXPECT_EQ(outline[10].text, "second.png");
  EXPECT_EQ(outline.back().text, "second.csv");
  // Every section heading keeps with the element after it, except one whose list is empty, marked
  // by (# of points: 0).
  for (const ReportElement& element : outline) {
    if (element.kind != ReportElementKind::kSectionHeading) continue;
    EXPECT_EQ(element.keep_with_next, element.text.find("(# of points: 0)") == std::string::npos)
        << element.text;
  }
}

// x^2 over -30 to 30 in steps of 1 is 61 points; the table shows its first and last lines and
// names the 45 between, 61 less the 16 shown.
TEST_F(ReportTest, HtmlHoldsStepsAnswersPictureAndCutTable) {
  Report report;
  report.items.push_back(Solve("2+3*4"));
  report.items.push_back(Solve("1/0"));
  report.items.push_back(Plot("x^2", "-30", "30", "1"));
  ReportLinks links;
  links.csv_files = {"r-plot1.csv"};
  const std::string html = HtmlReport(report, links);
  for (const char* part :
       {"<td class=\"line\">Step 1 (multiply): 2+12</td>", "Step 2 (add): 14",
        "<th>Copy answer</th><td class=\"line\">14</td>", "0 1110 ", "Could not calculate '1/0'",
        "<svg xmlns", "<polyline", "Table (# of points: 61)", "x: -30 = f(x): 900",
        "x: 30 = f(x): 900", "... 45 more lines ...", "<th>Current function:</th>",
        "<th>Point mean:</th>", "href=\"r-plot1.csv\""}) {
    // In HTML each part only has to appear somewhere; order is not checked.
    EXPECT_NE(html.find(part), std::string::npos) << part;
  }
  // The lines between the table's ends are left to the CSV.
  EXPECT_EQ(html.find("x: -10 = f(x): 100"), std::string::npos);

  // A picture given by the front end replaces the drawing.
  links.pictures = {PngDataUri("\x89PNG")};
  // With a picture given, an img holds its four bytes base64-encoded as a data URI, and no svg is
  // drawn.
  const std::string with_png = HtmlReport(report, links);
  EXPECT_NE(with_png.find("<img src=\"data:image/png;base64,iVBORw==\""), std::string::npos);
  EXPECT_EQ(with_png.find("<svg"), std::string::npos);
}

TEST_F(ReportTest, MarkdownHoldsStepsInCodeAndLinksFiles) {
  Report report;
  report.items.push_back(Solve("2+3*4"));
  report.items.push_back(Plot("x^2", "-1", "1", "1"));
  const std::string without_files = MarkdownReport(report, {});
  // Without links the Markdown says the graph is left out; the steps sit in a text code block and
  // the answer row shows the answer text.
  EXPECT_NE(without_files.find("```text\nStep 1 (multiply): 2+12\nStep 2 (add): 14\n```"),
            std::string::npos);
  EXPECT_NE(without_files.find("| Answer | = 14 |"), std::string::npos);
  EXPECT_NE(without_files.find("## 2. Plot: x^2"), std::string::npos);
  EXPECT_NE(without_files.find("_The graph is not part of this Markdown report"),
            std::string::npos);
  EXPECT_NE(without_files.find("| Current serie: | 1 |"), std::string::npos);

  const std::string with_files =
      MarkdownReport(report, ReportLinks{{"r-plot1.png"}, {"r-plot1.csv"}});
  EXPECT_NE(with_files.find("![x^2](r-plot1.png)"), std::string::npos);
  EXPECT_NE(with_files.find("[r-plot1.csv](r-plot1.csv)"), std::string::npos);
}

// What the user typed reaches a report's reader as text: an escape cannot
// recolour a terminal showing the Markdown, a direction override cannot turn
// the rest of a line around, and broken UTF-8 becomes U+FFFD.
TEST_F(ReportTest, UserTextInHtmlAndMarkdownIsShownNotActedOn) {
  Report report;
  // The items carry an escape sequence, a right-to-left override and bytes that are not valid
  // UTF-8, and the last item puts an escape and an override inside a plotted function.
  report.items.push_back(Solve("2+\x1b[31m3"));
  report.items.push_back(
      Solve("1+\xe2\x80\xae"
            "2"));
  report.items.push_back(
      Solve("1+\xff\xc0\xaf"
            "2"));
  report.items.push_back(
      Plot("x+\x1b[2J\xe2\x80\xae"
           "1",
           "0", "2", "1"));
  for (const auto& [format, document] :
       {std::pair{"html", HtmlReport(report, {})}, std::pair{"md", MarkdownReport(report, {})}}) {
    // No raw byte of those inputs may remain in either document; 0xC0 and 0xFF never occur in
    // well-formed UTF-8, so the U+FFFD written in their place cannot contain them.
    for (const std::string raw : {"\x1b", "\xe2\x80\xae", "\xff", "\xc0"})
      EXPECT_EQ(document.find(raw), std::string::npos) << format << ": raw byte " << int(raw[0]);
    // Spelled out instead (each format escapes the brackets its own way).
    for (const char* shown : {"x1b", "U+202E", "\xef\xbf\xbd"})
      EXPECT_NE(document.find(shown), std::string::npos) << format << ": " << shown;
  }
}

// The PDF writer needs a QGuiApplication; one serves every test here and
// lives to the end of the program.
const PdfFonts& TestPdfFonts() {
  // A function-local static: the application is made on the first call, by whichever test comes
  // first, and never deleted.
  static const PdfApplication* const application = new PdfApplication;
  return application->fonts();
}

std::string Pdf(const Report& report, const ReportLinks& links = {},
                PdfPaper paper = PdfPaper::kA4) {
  // A missing result is counted as a failure and turned into an empty string, so the checks after
  // it fail instead of throwing.
  const std::optional<std::string> pdf = PdfReport(report, links, paper, TestPdfFonts());
  EXPECT_TRUE(pdf.has_value());
  return pdf.value_or("");
}

constexpr const char* kNoPdfToText = "pdftotext is not installed (poppler-utils)";

TEST_F(ReportTest, PdfHoldsTheHtmlItemsInOrder) {
  Report report;
  report.items.push_back(Solve("2+3*4"));
  report.items.push_back(Solve("1/0"));
  report.items.push_back(Plot("x^2", "-3", "3", "1"));
  ReportLinks links;
  links.csv_files = {"r-plot1.csv"};
  const std::string pdf = Pdf(report, links);
  // The header is checked even where pdftotext is missing and the test skips right after.
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  const std::optional<std::vector<std::string>> pages = PdfPageTexts(pdf);
  if (!pages) GTEST_SKIP() << kNoPdfToText;
  // The three items fill exactly two pages.
  ASSERT_EQ(pages->size(), 2u);
  const std::string text = (*pages)[0] + (*pages)[1];
  // at moves to each part's start, so each part must be found at or after the one before and the
  // text reads in the listed order; a part not found leaves at where it was.
  std::size_t at = 0;
  for (const char* part : {"Korvex report",
                           "1. 2+3*4",
                           "Solution",
                           "Step 1 (multiply): 2+12",
                           "Step 2 (add): 14",
                           "Answer",
                           "Copy answer",
                           "Binary (base 2)",
                           "0 1110",
                           "2. 1/0",
                           "No solution steps.",
                           "Could not calculate '1/0'",
                           "3. Plot: x^2",
                           "Increment",
                           "Plot info",
                           "Current function:",
                           "Table stats",
                           "Point mean:",
                           "Table (# of points: 7)",
                           "x: -3 = f(x): 9",
                           "Zero points (# of points: 1)",
                           "All points: r-plot1.csv"}) {
    const std::size_t found = text.find(part, at);
    EXPECT_NE(found, std::string::npos) << part << " in\n" << text;
    if (found != std::string::npos) at = found;
  }
  // Each page carries its own footer with the total count.
  EXPECT_NE((*pages)[0].find("Page 1 of 2"), std::string::npos);
  EXPECT_NE((*pages)[1].find("Page 2 of 2"), std::string::npos);
}

// Characters beyond Latin-1 print as themselves, in DejaVu carried inside
// the file.
TEST(PdfReportTest, PrintsEveryCharacterInEmbeddedFonts) {
  // Built directly without a calculator, so this test needs no fixture; its texts mix Greek,
  // Cyrillic and mathematical signs.
  SolvedItem item;
  item.expression = "2π ≤ αβγ+скорость";
  item.steps = {"Step 1 (add): Ωμέγα+ж = 7", "Step 2 (multiply): 2·7 ≥ 14"};
  item.answered = true;
  item.answer_text = "= 14 ≈ 4,46π";
  item.plain_answer = "14";
  Report report;
  report.items.push_back(item);
  const std::string pdf = Pdf(report);
  // The shared fonts must all have loaded for the file to be expected in DejaVu alone.
  ASSERT_TRUE(TestPdfFonts().missing.empty()) << MissingFontsText(TestPdfFonts());
  const std::vector<std::string> fonts = EmbeddedFontNames(pdf);
  ASSERT_FALSE(fonts.empty());
  // find rather than equality lets a subset's prefix come before the name.
  for (const std::string& font : fonts) EXPECT_NE(font.find("DejaVu"), std::string::npos) << font;
  const std::optional<std::string> text = PdfToText(pdf);
  if (!text) GTEST_SKIP() << kNoPdfToText;
  for (const char* part : {"1. 2π ≤ αβγ+скорость", "Step 1 (add): Ωμέγα+ж = 7",
                           "Step 2 (multiply): 2·7 ≥ 14", "= 14 ≈ 4,46π"})
    EXPECT_NE(text->find(part), std::string::npos) << part << " in\n" << *text;
}

// Without DejaVu the report still comes out, in the system's fonts, and
// the reason is named for the user.
TEST(PdfReportTest, MissingFontsFallBackAndSaySo) {
  // The shared application is made before any fonts are loaded.
  TestPdfFonts();
  const PdfFonts fonts = LoadPdfFonts("/nonexistent-korvex-fonts");
  // A folder that does not exist leaves five font files missing, yet sans still names a font.
  EXPECT_EQ(fonts.missing.size(), 5u);
  EXPECT_FALSE(fonts.sans.empty());
  EXPECT_NE(MissingFontsText(fonts).find("/nonexistent-korvex-fonts/DejaVuSans.ttf"),
            std::string::npos);
  EXPECT_EQ(MissingFontsText(TestPdfFonts()), "");
  SolvedItem item;
  item.expression = "1+1";
  Report report;
  report.items.push_back(item);
  // A report still comes out with the fallback fonts.
  EXPECT_TRUE(PdfReport(report, {}, PdfPaper::kA4, fonts).has_value());
}

// Values that wrap over several lines, in items of several rows each: every
// row is whole on one page, its caption on the line of its value's start,
// and no page ends with an item's heading.
TEST(PdfReportTest, NoRowIsCutAcrossAPage) {
  Report report;
  std::vector<std::string> values;
  // Thirty items whose answer is 42 words, first and the item's number, forty times wide, then
  // last and the number, long enough to wrap over several lines.
  for (int i = 1; i <= 30; ++i) {
    SolvedItem item;
    item.expression = std::to_string(i) + "+0";
    item.answered = true;
    item.answer_text = "= " + std::to_string(i);
    item.plain_answer = "first" + std::to_string(i);
    for (int word = 0; word < 40; ++word) item.plain_answer += " wide";
    item.plain_answer += " last" + std::to_string(i);
    values.push_back(item.plain_answer);
    report.items.push_back(item);
  }
  // Layout mode keeps a row's caption and the first line of its value on one text line.
  const std::optional<std::vector<std::string>> pages = PdfPageTexts(Pdf(report), true);
  if (!pages) GTEST_SKIP() << kNoPdfToText;
  ASSERT_GE(pages->size(), 3u);
  std::vector<std::string> squeezed;
  for (const std::string& page : *pages) squeezed.push_back(Squeezed(page));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string whole = Squeezed(values[i]);
    // Squeezing both the page and the value drops the spaces and breaks a wrap adds, so a value
    // found whole on a page was not split; it must be on exactly one.
    const auto holding = std::count_if(squeezed.begin(), squeezed.end(), [&](const auto& page) {
      return page.find(whole) != std::string::npos;
    });
    EXPECT_EQ(holding, 1) << values[i].substr(0, 8);
    // The trailing space keeps first1 from matching first10 to first19.
    const std::string first = "first" + std::to_string(i + 1) + " ";
    for (const std::string& page : *pages) {
      const std::size_t start = page.find(first);
      if (start == std::string::npos) continue;
      // rfind gives npos when the value starts on the page's first line; npos + 1 wraps to 0, the
      // page start.
      const std::size_t line = page.rfind('\n', start) + 1;
      EXPECT_NE(page.substr(line, start - line).find("Copy answer"), std::string::npos) << first;
    }
  }
  // The footer from Page onward and the blank tail are cut off, so what remains ends with the
  // page's last element; an item heading ends in +0 and must never be that element.
  for (std::size_t page = 0; page < pages->size(); ++page) {
    std::string text = (*pages)[page];
    text.erase(text.rfind("Page "));
    text.erase(text.find_last_not_of(" \n") + 1);
    EXPECT_FALSE(text.ends_with("+0")) << "page " << page + 1;
  }
}

// Steps of a deep nesting wrap over many lines each: every row stays whole
// on one page, which pushes the report onto several.
TEST_F(ReportTest, PdfKeepsLongStepsWholeOnTheirPages) {
  // 400 opening brackets, a 1 and 400 times +1) nest one addition in each bracket pair, so the
  // answer is 401 and the steps are long enough to wrap.
  const std::string nested = std::string(400, '(') + "1" + [] {
    std::string closing;
    for (int i = 0; i < 400; ++i) closing += "+1)";
    return closing;
  }();
  Report report;
  const SolvedItem item = Solve(nested);
  ASSERT_TRUE(item.answered);
  report.items.push_back(item);
  report.items.push_back(Solve("2+3*4"));
  const std::optional<std::vector<std::string>> pages = PdfPageTexts(Pdf(report));
  if (!pages) GTEST_SKIP() << kNoPdfToText;
  ASSERT_GE(pages->size(), 3u);
  std::vector<std::string> page_texts;
  for (const std::string& page : *pages) page_texts.push_back(Squeezed(page));
  // Only the head and tail steps ShownPart keeps are checked; omitted above zero confirms the list
  // was cut.
  const ShownLines shown = ShownPart(item.steps);
  ASSERT_GT(shown.omitted, 0u);
  for (const auto* part : {&shown.head, &shown.tail}) {
    for (const std::string& step : *part) {
      const std::string whole = Squeezed(step);
      const auto holding = std::count_if(
          page_texts.begin(), page_texts.end(),
          [&whole](const std::string& page) { return page.find(whole) != std::string::npos; });
      EXPECT_EQ(holding, 1) << step.substr(0, 16);
    }
  }
  // The second page's footer carries the total, and the short item lands on the last page.
  const std::string count = std::to_string(pages->size());
  EXPECT_NE((*pages)[1].find("Page 2 of " + count), std::string::npos);
  EXPECT_NE(pages->back().find("2. 2+3*4"), std::string::npos);
}

TEST(ReportMarkupTest, EscapesAndEncodes) {
  const std::pair<const char*, const char*> html[] = {
      {"a<b & c>\"d\"", "a&lt;b &amp; c&gt;&quot;d&quot;"}, {"2*3", "2*3"}};
  for (const auto& [text, escaped] : html) EXPECT_EQ(EscapeHtml(text), escaped);
  const std::pair<const char*, const char*> markdown[] = {
      {"a|b", "a\\|b"}, {"2*3_4", "2\\*3\\_4"}, {"line\nbreak", "line break"}};
  for (const auto& [text, escaped] : markdown) EXPECT_EQ(EscapeMarkdownCell(text), escaped);
  // Base64 pads to four characters: one byte left over ends in ==, two end in =.
  const std::pair<const char*, const char*> base64[] = {{"", ""},
                                                        {"f", "Zg=="},
                                                        {"fo", "Zm8="},
                                                        {"foo", "Zm9v"},
                                                        {"foob", "Zm9vYg=="},
                                                        {"fooba", "Zm9vYmE="},
                                                        {"foobar", "Zm9vYmFy"}};
  for (const auto& [bytes, encoded] : base64) EXPECT_EQ(Base64(bytes), encoded);
}

TEST(ReportTextTest, LongListsShowTheirEnds) {
  const auto lines = [](std::size_t count) {
    std::vector<std::string> made;
    for (std::size_t i = 0; i < count; ++i) made.push_back(std::to_string(i));
    return made;
  };
  // Exactly kFullTableLines lines are shown whole; one more cuts the list to kTableEndLines at
  // each end, the last being the number kFullTableLines since counting starts at 0.
  const ShownLines all = ShownPart(lines(kFullTableLines));
  EXPECT_EQ(all.head.size(), kFullTableLines);
  EXPECT_EQ(all.omitted, 0u);
  const ShownLines cut = ShownPart(lines(kFullTableLines + 1));
  EXPECT_EQ(cut.head.size(), kTableEndLines);
  EXPECT_EQ(cut.tail.back(), std::to_string(kFullTableLines));
  EXPECT_EQ(cut.omitted, kFullTableLines + 1 - 2 * kTableEndLines);
  // BesideName keeps the stem of the file name, adds -plot and the number, and swaps the
  // extension; the directory is not part of the result.
  EXPECT_EQ(BesideName("/tmp/out/sums.html", 2, ".csv"), "sums-plot2.csv");
}

}  // namespace
}  // namespace korvex
