// The report export of the main window.
#include "ui/report_export.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "report/html_report.h"
#include "report/markdown_report.h"
#include "report/pdf/pdf_fonts.h"
#include "report/pdf/pdf_report.h"
#include "report/report_run.h"
#include "ui/chart_view.h"
#include "ui/expression_list.h"
#include "ui/main_window.h"
#include "ui/message_seam.h"

namespace korvex {
namespace {

// Choose tells the picked type apart by comparing the dialog's selected filter with these exact
// strings, so each of the four must stay distinct.
constexpr const char* kHtmlFilter = "HTML (*.html)";
constexpr const char* kPdfA4Filter = "PDF, A4 paper (*.pdf)";
constexpr const char* kPdfLetterFilter = "PDF, Letter paper (*.pdf)";
constexpr const char* kMarkdownFilter = "Markdown (*.md)";
constexpr const char* kAllItemsQuestion =
    "Export all items of the list? \"No\" exports the selected item only.";
constexpr const char* kUnknownFormatText =
    "A report is written as .html, .pdf or .md; choose a file with one of these extensions.";
constexpr const char* kWriteFailedText = "The report could not be written to ";

// Encodes the image as PNG into an in-memory buffer and returns those bytes as a string. The same
// bytes become a data URI in HTML or a file beside a Markdown report.
std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Pointers into `report.items`, in order, for only the plotted items. A position in this list, not
// in `items`, numbers an item's side files and its entries in the links, so the report must
// outlive and not change under the result.
std::vector<const PlottedItem*> PlottedItems(const Report& report) {
  std::vector<const PlottedItem*> plotted;
  for (const ReportItem& item : report.items)
    if (const auto* plot = std::get_if<PlottedItem>(&item)) plotted.push_back(plot);
  return plotted;
}

// The report's fonts join the program's once, at the first PDF export.
const PdfFonts& ReportFonts() {
  // A function-local static: the first call loads the fonts, with initialisation made thread-safe
  // by the language. Every later call, including the missing-fonts check after a write, gets the
  // same object.
  static const PdfFonts fonts = LoadPdfFonts();
  return fonts;
}

// The same renderer as korvex-cli's, so both print the same report.
bool WritePdf(const Report& report, const ReportDestination& destination) {
  // Only a Letter destination prints on Letter paper; any other page size gives A4.
  const PdfPaper paper =
      destination.page_size == QPageSize::Letter ? PdfPaper::kLetter : PdfPaper::kA4;
  // An absent result is a failure and no file is written. The path goes through
  // `QFile::encodeName`, the platform's file-name encoding.
  const std::optional<std::string> pdf = PdfReport(report, {}, paper, ReportFonts());
  return pdf && WriteFileText(QFile::encodeName(destination.path).toStdString(), *pdf);
}

}  // namespace

// The suffix is the text after the last dot, lower-cased, so "Out.HTM" is HTML and "a.tar.md" is
// Markdown. A name with no suffix, or any other suffix such as ".txt", gives no format.
std::optional<ReportFormat> ReportFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) return ReportFormat::kHtml;
  if (suffix == QLatin1String("pdf")) return ReportFormat::kPdf;
  if (suffix == QLatin1String("md")) return ReportFormat::kMarkdown;
  return std::nullopt;
}

// An empty path from the dialog means it was cancelled. The all-or-selected question is asked only
// when a selected item exists; otherwise `all_items` keeps the value ReportDestination starts
// with.
std::optional<ReportDestination> QtReportDialog::Choose(QWidget* parent, bool can_choose_selected) {
  const QStringList filters = {QString::fromUtf8(kHtmlFilter), QString::fromUtf8(kPdfA4Filter),
                               QString::fromUtf8(kPdfLetterFilter),
                               QString::fromUtf8(kMarkdownFilter)};
  // Letter paper first where the locale measures in US units.
  QString selected =
      QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? filters[2] : filters[0];
  // `selected` goes in as the preselected filter and comes back as the one the user picked.
  const QString path =
      QFileDialog::getSaveFileName(parent, QStringLiteral("Export report"), QString(),
                                   filters.join(QStringLiteral(";;")), &selected);
  if (path.isEmpty()) return std::nullopt;
  ReportDestination destination;
  // A typed extension is kept whatever filter is picked. "out.md" saved under the HTML filter is
  // still written as Markdown, because ReportFormatOf later reads the extension, not the filter.
  destination.path = path;
  // A name typed without an extension takes the chosen type's.
  if (QFileInfo(path).suffix().isEmpty())
    destination.path += selected == filters[0]   ? QStringLiteral(".html")
                        : selected == filters[3] ? QStringLiteral(".md")
                                                 : QStringLiteral(".pdf");
  // HTML and Markdown destinations carry A4 too; only the PDF writer reads the paper size.
  destination.page_size = selected == filters[2] ? QPageSize::Letter : QPageSize::A4;
  if (can_choose_selected) {
    destination.all_items =
        QMessageBox::question(parent, QStringLiteral("Korvex"),
                              QString::fromUtf8(kAllItemsQuestion)) == QMessageBox::Yes;
  }
  return destination;
}

// Builds a chart that holds only this item's series, appearance, points and background. The view
// is laid out at `size` and rendered into an image.
QImage SeriesPicture(const PlottedItem& item, QSize size) {
  ChartModel model;
  model.AddSeries(item.series_title);
  model.SetSeriesAppearance(1, item.appearance);
  model.AppendPoints(1, item.points);
  model.SetBackColour(item.back_colour);
  ChartView view(model);
  view.resize(size);
  view.Rebuild();
  return view.RenderImage(size, 2.0);
}

// A PDF goes straight to WritePdf. HTML and Markdown first write each plotted item's CSV into the
// report's folder, plus its PNG for Markdown, and then write the document. The first failed write
// returns false, and files already written stay on disk.
bool WriteReportFile(const Report& report, const ReportDestination& destination,
                     ReportFormat format) {
  if (format == ReportFormat::kPdf) return WritePdf(report, destination);
  const std::filesystem::path path = destination.path.toStdString();
  ReportLinks links;
  const std::vector<const PlottedItem*> plotted = PlottedItems(report);
  // An item without `info` still adds empty csv and picture entries, so entry i of the links
  // belongs to plotted item i. With two plotted items the side files are numbered 1 and 2.
  for (std::size_t i = 0; i < plotted.size(); ++i) {
    std::string csv, picture;
    if (plotted[i]->info) {
      csv = BesideName(path, i + 1, ".csv");
      if (!WriteFileText(path.parent_path() / csv, plotted[i]->csv)) return false;
      const std::string png = PngBytes(SeriesPicture(*plotted[i]));
      if (format == ReportFormat::kHtml) {
        picture = PngDataUri(png);
      } else {
        picture = BesideName(path, i + 1, ".png");
        if (!WriteFileText(path.parent_path() / picture, png)) return false;
      }
    }
    links.csv_files.push_back(csv);
    links.pictures.push_back(picture);
  }
  const std::string document =
      format == ReportFormat::kHtml ? HtmlReport(report, links) : MarkdownReport(report, links);
  return WriteFileText(path, document);
}

// Nothing happens for an empty list or while a run is busy. With no selection (-1) the dialog is
// told there is no selected item, and only `all_items` can add rows below.
void ExportReport(MainWindow& window, const ExpressionList& list, ReportDialog& dialog) {
  if (list.count() == 0 || window.runner().busy()) return;
  const int selected = list.SelectedIndex();
  const std::optional<ReportDestination> destination = dialog.Choose(&window, selected >= 0);
  if (!destination) return;
  const std::optional<ReportFormat> format = ReportFormatOf(destination->path);
  if (!format) {
    window.messages().Inform(QString::fromUtf8(kUnknownFormatText));
    return;
  }
  // Each request item is a row's text and its checked state, in list order.
  std::vector<ReportRequestItem> items;
  for (int row = 0; row < list.count(); ++row)
    if (destination->all_items || row == selected)
      items.push_back({list.ItemText(row).toStdString(), list.IsChecked(row)});
  // The run reads the settings and the stored answer as they are now; its
  // own session keeps the rest away from the user's.
  Calculator& calculator = window.calculator();
  // The snapshot is const and shared, so the run's function can still hold it after ExportReport
  // has returned.
  auto start = std::make_shared<const RequestSnapshot>(calculator.Snapshot(calculator.session()));
  MessageSeam& messages = window.messages();
  // The first function produces the run and the second gets the finished run. `destination` and
  // `format` are copied into the second, since the locals end here. `messages` is held by
  // reference, so the window's MessageSeam must outlive the run.
  window.runner().Start<ReportRun>(
      [start, items = std::move(items)](RequestContext& context) {
        return RunReport(context, *start, items);
      },
      [destination = *destination, format = *format, &messages](ReportRun& run) {
        // A failed write shows its path and stops. The note about missing fonts follows only a
        // successful PDF write.
        if (!WriteReportFile(run.report, destination, format)) {
          messages.ShowFailure(QString::fromUtf8(kWriteFailedText) + destination.path);
          return;
        }
        // Written all the same, but some characters may not show.
        if (format == ReportFormat::kPdf && !ReportFonts().missing.empty())
          messages.Inform(QString::fromStdString(MissingFontsText(ReportFonts())));
      });
}

}  // namespace korvex
