// korvex-cli report, run in-process against a temporary data directory.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "file_size_limit.h"
#include "report/pdf_reading.h"

namespace korvex {
namespace {

// Only the start of each media box is matched: an A4 page is 595 points wide and a US letter page
// 612, so these prefixes tell the paper size apart without the height.
constexpr const char* kA4MediaBox = "/MediaBox [0 0 595";
constexpr const char* kLetterMediaBox = "/MediaBox [0 0 612";

// A file that cannot be opened yields an empty string, so the comparisons below fail on their text
// rather than throwing.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class ReportCommandTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX of the pattern in place, so the pattern must be a writable string.
  // Each test gets a fresh directory whose catalogues hold only sine and pi; sin[1] below relies
  // on that.
  ReportCommandTest() {
    std::string pattern = std::filesystem::temp_directory_path() / "korvex-clireport-XXXXXX";
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "bin" / "functions");
    std::filesystem::create_directories(root_ / "bin" / "constants");
    std::ofstream(root_ / "bin" / "functions" / "functions.ini") << "sin#t#1#Sine\r\n";
    std::ofstream(root_ / "bin" / "constants" / "constants.ini") << "pi#g#3,14159265358979#Pi\r\n";
  }
  ~ReportCommandTest() override { std::filesystem::remove_all(root_); }

  // The command and data directory go in front of the test's arguments, so every call runs report
  // against root_. Both streams are emptied first, so each call's output is checked on its own.
  // Standard input is always empty.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"report", "--data-dir", root_.string()});
    out_.str("");
    err_.str("");
    std::istringstream in;
    return RunCli(args, in, out_, err_);
  }

  std::filesystem::path root_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ReportCommandTest, HtmlOnStandardOutput) {
  // 2+3*4 succeeds and 1/0 fails, so the run as a whole fails, yet the HTML still holds both, and
  // 14 shows in hexadecimal as E.
  EXPECT_EQ(Run({"--", "2+3*4", "1/0"}), kExitFailed);
  const std::string html = out_.str();
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("Step 1 (multiply): 2+12"), std::string::npos);
  EXPECT_NE(html.find("<th>Hexadecimal (base 16)</th><td class=\"line\">0 E </td>"),
            std::string::npos);
  EXPECT_NE(html.find("Could not calculate '1/0'"), std::string::npos);
  // The failure is reported on the terminal too.
  EXPECT_NE(err_.str().find("Could not calculate '1/0'"), std::string::npos);
}

// The second plot replaces the first on the run's graph (single mode) and
// still has its own graph and points in the report.
TEST_F(ReportCommandTest, PlottedMarkdownWritesFilesBeside) {
  // The plot files take the report's stem with -plot1, -plot2 and so on, in the report's own
  // directory.
  const std::filesystem::path report = root_ / "sq.md";
  ASSERT_EQ(Run({"--plot", "--start", "-1", "--stop", "1", "--increment", "1", "--output",
                 report.string(), "x^2", "x+1"}),
            kExitOk)
      << err_.str();
  // With --output the report goes to the file, leaving standard output empty.
  EXPECT_EQ(out_.str(), "");
  const std::string md = ReadAll(report);
  EXPECT_NE(md.find("![x^2](sq-plot1.svg)"), std::string::npos);
  EXPECT_NE(md.find("| Increment | 1 |"), std::string::npos);
  EXPECT_NE(md.find("x: -1 = f(x): 1\nx: 0 = f(x): 0\nx: 1 = f(x): 1\n"), std::string::npos);
  // From -1 to 1 by 1 gives three points, x = -1, 0, 1, and x^2 gives 1, 0, 1.
  EXPECT_EQ(ReadAll(root_ / "sq-plot1.csv"), "x,y\n-1,1\n0,0\n1,1\n");
  EXPECT_NE(ReadAll(root_ / "sq-plot1.svg").find("<polyline"), std::string::npos);
  EXPECT_NE(md.find("![x+1](sq-plot2.svg)"), std::string::npos);
  EXPECT_EQ(ReadAll(root_ / "sq-plot2.csv"), "x,y\n-1,0\n0,1\n1,2\n");
}

TEST_F(ReportCommandTest, PdfByExtensionWithCsvBesideOrOnAPipe) {
  const std::filesystem::path report = root_ / "sq.pdf";
  ASSERT_EQ(Run({"--plot", "--start", "-1", "--stop", "1", "--increment", "1", "--output",
                 report.string(), "x^2"}),
            kExitOk)
      << err_.str();
  EXPECT_EQ(out_.str(), "");
  const std::string pdf = ReadAll(report);
  EXPECT_TRUE(pdf.starts_with("%PDF-"));
  EXPECT_NE(pdf.find(kA4MediaBox), std::string::npos);
  EXPECT_EQ(ReadAll(root_ / "sq-plot1.csv"), "x,y\n-1,1\n0,0\n1,1\n");
  // A PDF report gets the CSV beside it but no SVG file.
  EXPECT_FALSE(std::filesystem::exists(root_ / "sq-plot1.svg"));

  // Standard output that is not a terminal takes the file as it is.
  ASSERT_EQ(Run({"--format", "pdf", "--paper", "letter", "2+3"}), kExitOk) << err_.str();
  const std::string piped = out_.str();
  EXPECT_TRUE(piped.starts_with("%PDF-"));
  EXPECT_NE(piped.find(kLetterMediaBox), std::string::npos);

  // PdfToText yields nothing when the tool is missing; the skip comes after the structural checks
  // so that they still run.
  const std::optional<std::string> file_text = PdfToText(pdf);
  if (!file_text) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  EXPECT_NE(file_text->find("All points: sq-plot1.csv"), std::string::npos) << *file_text;
  EXPECT_NE(PdfToText(piped).value_or("").find("Step 1 (add): 5"), std::string::npos);
}

// A name the calculator does not know is reported in its own letters.
TEST_F(ReportCommandTest, PdfPrintsLettersBeyondLatin1) {
  ASSERT_EQ(Run({"--format", "pdf", "--output", (root_ / "u.pdf").string(), "πж+1"}), kExitFailed);
  const std::optional<std::string> text = PdfToText(ReadAll(root_ / "u.pdf"));
  if (!text) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
  EXPECT_NE(text->find("1. πж+1"), std::string::npos) << *text;
}

TEST_F(ReportCommandTest, AFailedWriteLeavesTheFilesThatWereThere) {
  const std::filesystem::path report = root_ / "r.md";
  const std::filesystem::path csv = root_ / "r-plot1.csv";
  std::ofstream(report) << "complete old report\n";
  std::ofstream(csv) << "x,y\n1,2\n";
  {
    // Too small for the CSV of 201 points or a report with it.
    const testing::FileSizeLimit full(512);
    // Under the 512-byte limit the first run fails at the CSV, before any report text is written.
    EXPECT_EQ(Run({"--output", report.string(), "--plot", "x"}), kExitFailed);
    EXPECT_EQ(err_.str(), "korvex-cli: cannot write r-plot1.csv\n");
    // Without a plot, this run fails on the report file itself.
    EXPECT_EQ(Run({"--output", report.string(), "--", "2+2", "3*3", "sin[1]"}), kExitFailed);
  }
  // Both failed runs left the earlier report and CSV exactly as they were.
  EXPECT_EQ(ReadAll(report), "complete old report\n");
  EXPECT_EQ(ReadAll(csv), "x,y\n1,2\n");
  size_t entries = 0;
  // Counting the directory's entries shows that no partly written file was left behind.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root_)) ++entries;
  EXPECT_EQ(entries, 3u);  // bin, the report and its CSV: no temporary file
}

TEST_F(ReportCommandTest, RefusedArguments) {
  const std::vector<std::string> cases[] = {
      {"--format", "txt", "1"},   {"--paper", "a5", "--output", "r.pdf", "1"},
      {"--output", "r.txt", "1"}, {"--plot"},
      {"--bogus", "1"},
  };
  // Each case must be refused as a usage error, with the usage text on standard error and nothing
  // on standard output; args[0] names the case in a failure.
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), kExitUsage) << args[0];
    EXPECT_NE(err_.str().find("usage: korvex-cli report"), std::string::npos) << args[0];
    EXPECT_EQ(out_.str(), "") << args[0];
  }
}

}  // namespace
}  // namespace korvex
