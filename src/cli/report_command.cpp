// korvex-cli report: solves (or plots) each expression and writes the steps,
// answers, figures and point lists as one HTML, Markdown or PDF document.
#include "cli/report_command.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/cli_io.h"
#include "cli/cli_session.h"
#include "cli/interrupt_stop.h"
#include "cli/option_table.h"
#include "cli/plot_range_options.h"
#include "cli/usage.h"
#include "core/calculator.h"
#include "report/html_report.h"
#include "report/markdown_report.h"
#include "report/pdf/pdf_application.h"
#include "report/pdf/pdf_report.h"
#include "report/report_run.h"
#include "report/svg_chart.h"

namespace korvex {
namespace {

// The three document kinds a report can be written as. ChooseFormat picks one, and the switch near
// the end of RunReportCommand turns it into the document text.
enum class ReportFormat { kHtml, kMarkdown, kPdf };

// Filled in by ParseReportOptions. An optional that stays empty means its option was not given,
// which lets ChooseFormat and ChoosePaper fall back to their defaults.
struct ReportOptions {
  std::optional<std::string> data_dir;
  std::optional<std::string> format;
  std::optional<std::string> paper;
  std::optional<std::filesystem::path> output;
  bool plot = false;
  PlotRangeOptions range;
  std::vector<std::string> expressions;
};

// Binds each option to a field of `options` and collects the remaining arguments as expressions. A
// parse that would run with no expression at all is turned into a usage error.
ParsedArguments ParseReportOptions(const std::vector<std::string>& args, ReportOptions& options,
                                   std::ostream& err) {
  // A lambda rather than TextOption because the field holds a path, not a string. Returning
  // nullopt accepts the value.
  auto set_output = [&options](const std::string& value) -> std::optional<std::string> {
    options.output = std::filesystem::path(value);
    return std::nullopt;
  };
  OptionTable table{
      .rows =
          {
              TextOption("--data-dir", options.data_dir),
              TextOption("--format", options.format),
              TextOption("--paper", options.paper),
              {"--output", true, set_output},
              FlagOption("--plot", options.plot),
          },
      .operand = AppendTo(options.expressions),
  };
  // The plot range rows join the same table, so they are parsed in the same pass. Their values are
  // applied to the calculator only after the session starts.
  options.range.AddRowsTo(table.rows);
  const ParsedArguments parsed = ParseOptions(table, args, ReportUsage(), err);
  // Only a successful parse with no expressions is refused here; help requests and parse errors
  // pass through unchanged.
  if (parsed != ParsedArguments::kRun || !options.expressions.empty()) return parsed;
  PrintUsageError("report needs at least one expression", ReportUsage(), err);
  return ParsedArguments::kRefused;
}

// --format, else the output file's extension, else HTML.
std::optional<ReportFormat> ChooseFormat(const ReportOptions& options, std::ostream& err) {
  // An explicit --format wins over the extension. For example, --format pdf with --output out.html
  // still gives a PDF.
  std::string name = options.format.value_or("");
  if (name.empty() && options.output) {
    name = options.output->extension().string();
    // extension() keeps the dot, so ".md" becomes "md". A file with no extension leaves the name
    // empty, which means HTML.
    if (!name.empty()) name.erase(0, 1);
  }
  // The comparisons are exact, so an extension such as "MD" matches none of them and ends in the
  // error below.
  if (name.empty() || name == "html" || name == "htm") return ReportFormat::kHtml;
  if (name == "md" || name == "markdown") return ReportFormat::kMarkdown;
  if (name == "pdf") return ReportFormat::kPdf;
  err << "korvex-cli: --format takes html, md or pdf\n";
  return std::nullopt;
}

// The paper is checked even when the format is not PDF, so a bad --paper refuses an HTML or
// Markdown report too.
std::optional<PdfPaper> ChoosePaper(const ReportOptions& options, std::ostream& err) {
  const std::string name = options.paper.value_or("a4");
  if (name == "a4") return PdfPaper::kA4;
  if (name == "letter") return PdfPaper::kLetter;
  err << "korvex-cli: --paper takes a4 or letter\n";
  return std::nullopt;
}

// A PDF is binary: it may go down a pipe or into a file, not onto a terminal.
bool RefusesPdfOutput(const ReportOptions& options, const std::ostream& out, std::ostream& err) {
  // Refuses only when all three hold: there is no --output, `out` is std::cout itself, and
  // standard output is a terminal. Any other stream is never refused.
  if (options.output || &out != &std::cout || !::isatty(STDOUT_FILENO)) return false;
  err << "korvex-cli: a pdf report is binary; give --output FILE or redirect standard output\n";
  return true;
}

}  // namespace

std::string ReportUsage() {
  return "usage: korvex-cli report [--data-dir DIR] [--format html|md|pdf] [--paper a4|letter]\n"
         "                         [--output FILE] [--plot] [--variable V] [--start A]\n"
         "                         [--stop B] [--increment C] [--derivative] [--epsilon E]\n"
         "                         [--] EXPR...\n";
}

std::string ReportHelp() {
  return ReportUsage() +
         "\n"
         "Solves each EXPR and writes a report of its solution steps, its answer as\n"
         "the answer box shows it, the plain number and its base 16 and base 2\n"
         "patterns, or the failure. With --plot each EXPR is plotted instead, with\n"
         "the plot options of bin/plot.ini, and the report shows its graph, range,\n"
         "Plot info figures, statistics and point lists. Without --output the report\n"
         "goes to standard output (a pdf one only when that is not a terminal).\n"
         "\n"
         "options:\n"
         "  --data-dir DIR    use DIR/bin as the data folder\n"
         "  --format F        html (one file, graphs drawn inline as SVG), md or pdf\n"
         "                    (fonts embedded); the default follows the extension\n"
         "                    of FILE, else html\n"
         "  --paper P         the page size of a pdf report: a4 (the default) or letter\n"
         "  --output FILE     write the report to FILE, and beside it each plot's\n"
         "                    points as FILE's name + -plotN.csv (and, for md, its\n"
         "                    graph as -plotN.svg)\n"
         "  --plot            plot each EXPR instead of solving it\n"
         "  --variable V      with --plot: the name that takes each sample's value\n"
         "  --start A         with --plot: the first value of the variable\n"
         "  --stop B          with --plot: the last value of the variable\n"
         "  --increment C     with --plot: the step from one sample to the next\n"
         "  --derivative      with --plot: plot the numerical derivative of EXPR\n"
         "  --epsilon E       with --plot: the step of the numerical derivative\n"
         "  --                end the options: every later argument is an EXPR\n"
         "  --help            print this help\n";
}

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ReportOptions options;
  if (const auto exit = ExitWithoutRunning(ParseReportOptions(args, options, err), ReportHelp, out))
    return *exit;
  // Both choices are made before either is checked, so a bad --format and a bad --paper are
  // reported together.
  const std::optional<ReportFormat> format = ChooseFormat(options, err);
  const std::optional<PdfPaper> paper = ChoosePaper(options, err);
  if (!format || !paper) {
    err << ReportUsage();
    return kExitUsage;
  }
  // Checked before the session starts, so no expression is solved for a report that could not be
  // written.
  if (*format == ReportFormat::kPdf && RefusesPdfOutput(options, out, err)) return kExitUsage;

  CliSession session(out, err);
  Calculator* started = session.Start(options.data_dir);
  if (started == nullptr) return kExitUsage;
  Calculator& calculator = *started;
  // Applied after Start so that the command-line range overrides the plot settings loaded from the
  // data folder.
  options.range.ApplyTo(calculator.plot_settings());

  std::vector<ReportRequestItem> items;
  // Every item carries the same plot flag, so either all expressions are plotted or all are
  // solved.
  for (const std::string& text : options.expressions) items.push_back({text, options.plot});
  ReportRun run;
  {
    // Ctrl+C ends the run; the report shows what was done until then. The
    // stop is cleared first, so one from here on counts.
    calculator.control().Begin();
    // The guard lives only for this block, so it covers RunReport and nothing that comes after it.
    const InterruptStop interrupt(calculator);
    run = RunReport(calculator.context(), calculator.Snapshot(calculator.session()), items,
                    &session.errors());
  }
  const Report& report = run.report;

  // Files beside the report only when it is a file itself.
  ReportLinks links;
  if (options.output) {
    // Counts plotted items only, from 1. For example, with a solved item, then a plotted one, then
    // another plotted one, the files are numbered -plot1 and -plot2.
    std::size_t plot = 0;
    for (const ReportItem& item : report.items) {
      const auto* plotted = std::get_if<PlottedItem>(&item);
      if (!plotted) continue;
      ++plot;
      // Both names stay empty when the plot has no info, and the picture name also stays empty
      // unless the format is Markdown.
      std::string csv, picture;
      if (plotted->info) {
        csv = BesideName(*options.output, plot, ".csv");
        // The side file goes into the report's own folder. If any side file fails to write, the
        // command ends with kExitFailed before the report itself is written.
        if (!WriteFileText(options.output->parent_path() / csv, plotted->csv)) {
          PrintError("korvex-cli: cannot write " + csv, out, err);
          return kExitFailed;
        }
        if (*format == ReportFormat::kMarkdown) {
          picture = BesideName(*options.output, plot, ".svg");
          if (!WriteFileText(options.output->parent_path() / picture,
                             SeriesSvg(plotted->points, plotted->series_title))) {
            PrintError("korvex-cli: cannot write " + picture, out, err);
            return kExitFailed;
          }
        }
      }
      // One entry per plotted item, pushed even when empty, so entry i of the links belongs to the
      // i-th plotted item.
      links.csv_files.push_back(csv);
      links.pictures.push_back(picture);
    }
  }
  std::string document;
  switch (*format) {
    case ReportFormat::kHtml:
      document = HtmlReport(report, links);
      break;
    case ReportFormat::kMarkdown:
      document = MarkdownReport(report, links);
      break;
    case ReportFormat::kPdf: {
      // Qt lays the PDF out; it needs its GUI module, not a display.
      const PdfApplication application;
      // Missing fonts only earn a warning; the layout is still attempted.
      if (const std::string missing = MissingFontsText(application.fonts()); !missing.empty())
        err << "korvex-cli: " << missing << '\n';
      const std::optional<std::string> pdf = PdfReport(report, links, *paper, application.fonts());
      if (!pdf) {
        PrintError("korvex-cli: the pdf report could not be laid out", out, err);
        return kExitFailed;
      }
      document = *pdf;
      break;
    }
  }
  // The document is written only after every side file has been written.
  if (options.output) {
    if (!WriteFileText(*options.output, document)) {
      PrintError("korvex-cli: cannot write " + options.output->string(), out, err);
      return kExitFailed;
    }
  } else {
    out << document;
  }
  out.flush();
  // An interrupted run still writes what it has, but the stop takes precedence over the other exit
  // codes.
  if (run.stopped) return kExitInterrupted;
  return run.all_done ? kExitOk : kExitFailed;
}

}  // namespace korvex
