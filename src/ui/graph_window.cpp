// The Graph window: layout, the actions on the series, the legend list, the
// clipboard copy and the exports.
#include "ui/graph_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculator.h"
#include "plot/chart_settings.h"
#include "plot/points_csv.h"
#include "plot/series_palette.h"
#include "settings/atomic_file.h"
#include "ui/chart_view.h"
#include "ui/message_seam.h"
#include "ui/table_stats_window.h"
#include "ui/window_support.h"

namespace korvex {
namespace {

// Every caption, hint and dialog text the window shows is kept in this one constexpr table. `name`
// becomes the window's object name.
struct GraphTexts {
  const char* name = "Form13";
  const char* caption = "Graph";
  const char* legend = "Show legend";
  const char* refresh_hint = "Refresh single plot settings for graph";
  const char* delete_hint = "Delete last calculated serie";
  const char* copy_hint = "Copy graph to clipboard as a metafile";
  const char* export_caption = "Export...";
  const char* export_hint = "Save the graph as a picture, or the points of every serie as CSV";
  const char* table = "Table and stats";
  const char* table_hint = "View table and statistics";
  const char* clear = "Clear";
  const char* clear_hint = "Clear all series";
  const char* close = "Close";
  const char* close_hint = "Close current form";
  const char* trace_hint =
      "Wheel: zoom. Drag: pan. Right drag or Ctrl+drag: zoom into a rectangle. Double click: "
      "back to the plot options' scales";
  const char* export_dialog = "Export graph";
  const char* export_filters =
      "PNG picture (*.png);;SVG picture (*.svg);;PDF document (*.pdf);;CSV points of every "
      "serie (*.csv)";
  const char* picture_size = "Picture size:";
  const char* size_as_shown = "%1 x %2 pixels, as on the screen";
  const char* size_double = "%1 x %2 pixels, twice as sharp";
  const char* save_failed = "Could not save to file '%1'";
  const char* svg_mime = "image/svg+xml";
};
constexpr GraphTexts kTexts;
// Icons and swatches are painted at twice these sizes with a device pixel ratio of 2. They keep
// this logical size and stay sharp on high-density screens.
constexpr int kIconSize = 24;
constexpr int kSwatchSize = 14;
constexpr int kLegendWidth = 180;

QString Latin(const char* text) { return QString::fromLatin1(text); }

enum class IconKind { kRefresh, kDeleteLast, kCopy, kExport };

// Drawn here so the tool bar looks the same on every desktop theme.
QIcon PaintedIcon(IconKind kind, const QColor& ink) {
  QPixmap pixmap(2 * kIconSize, 2 * kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // After scale(2, 2) all drawing below uses 24-unit logical coordinates on the 48-pixel pixmap.
  painter.scale(2, 2);
  QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  switch (kind) {
    case IconKind::kRefresh: {
      // Qt arc angles are in sixteenths of a degree. The arc starts at the top (90°) and spans
      // 280°, leaving a gap where the arrowhead sits.
      painter.drawArc(QRectF(5, 5, 14, 14), 90 * 16, 280 * 16);
      painter.setBrush(ink);
      painter.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(17, 5), QPointF(12, 8.5)}));
      break;
    }
    case IconKind::kDeleteLast: {
      painter.drawPolyline(
          QPolygonF({QPointF(2, 18), QPointF(7, 9), QPointF(11, 14), QPointF(16, 4)}));
      painter.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(14, 14), QPointF(21, 21));
      painter.drawLine(QPointF(21, 14), QPointF(14, 21));
      break;
    }
    case IconKind::kCopy: {
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(3, 3, 11, 13), 1.5, 1.5);
      painter.setBrush(QColor(255, 255, 255, 230));
      painter.drawRoundedRect(QRectF(9, 8, 11, 13), 1.5, 1.5);
      painter.setPen(QPen(ink, 1.2));
      painter.drawPolyline(
          QPolygonF({QPointF(11, 18), QPointF(13.5, 13.5), QPointF(15.5, 16), QPointF(18, 11)}));
      break;
    }
    case IconKind::kExport: {
      painter.drawPolyline(
          QPolygonF({QPointF(4, 13), QPointF(4, 20), QPointF(20, 20), QPointF(20, 13)}));
      painter.drawLine(QPointF(12, 3), QPointF(12, 15));
      painter.drawPolyline(QPolygonF({QPointF(7.5, 7.5), QPointF(12, 3), QPointF(16.5, 7.5)}));
      break;
    }
  }
  painter.end();
  pixmap.setDevicePixelRatio(2);
  return QIcon(pixmap);
}

QToolButton* ToolButton(const char* name, const char* hint, IconKind kind, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(Latin(name));
  button->setToolTip(Latin(hint));
  button->setAccessibleName(Latin(hint));
  // The ink is the parent's button-text colour at creation time, so the drawn icon matches the
  // palette the window starts with.
  button->setIcon(PaintedIcon(kind, parent->palette().color(QPalette::ButtonText)));
  button->setIconSize(QSize(kIconSize, kIconSize));
  button->setAutoRaise(true);
  return button;
}

// In the colours the chart draws series `number` with.
QIcon Swatch(std::size_t number, const ChartSeries& series) {
  QPixmap pixmap(2 * kSwatchSize, 2 * kSwatchSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.scale(2, 2);
  painter.setRenderHint(QPainter::Antialiasing);
  const SeriesAppearance& look = series.appearance();
  // SeriesColour picks from the series number and its appearance, so swatch n matches series n as
  // the chart draws it.
  const QColor line = ToQColor(SeriesColour(number, look));
  painter.setPen(QPen(line, 2));
  painter.drawLine(QPointF(1, kSwatchSize / 2.0), QPointF(kSwatchSize - 1, kSwatchSize / 2.0));
  // The marker dot is drawn only for series shown with point markers, centred at (7, 7) with a 3.5
  // radius.
  if (look.point_markers) {
    painter.setPen(QPen(line, 1));
    painter.setBrush(ToQColor(look.point_colour));
    painter.drawEllipse(QPointF(kSwatchSize / 2.0, kSwatchSize / 2.0), 3.5, 3.5);
  }
  painter.end();
  pixmap.setDevicePixelRatio(2);
  return QIcon(pixmap);
}

// The check ignores case: "Plot.PNG" gives kPng. An unknown or missing suffix gives nothing, and
// AskExport then uses the chosen filter instead.
std::optional<ExportFormat> FormatOfSuffix(const QString& suffix) {
  const QString lower = suffix.toLower();
  if (lower == QLatin1String("png")) return ExportFormat::kPng;
  if (lower == QLatin1String("svg")) return ExportFormat::kSvg;
  if (lower == QLatin1String("pdf")) return ExportFormat::kPdf;
  if (lower == QLatin1String("csv")) return ExportFormat::kCsv;
  return std::nullopt;
}

std::filesystem::path LocalPath(const QString& path) {
  // QFile::encodeName gives the platform's local 8-bit file name. The PDF branch of Export turns
  // it back with QFile::decodeName.
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  return WriteFileAtomically(
      LocalPath(path), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encode leaves no bytes. Export treats an empty result as failure rather than writing
  // an empty file.
  if (!image.save(&buffer, "PNG")) bytes.clear();
  return bytes;
}

}  // namespace

std::optional<ExportRequest> QtExportSeam::AskExport(QWidget* parent, QSize picture_size) {
  // These follow ExportFormat's order (kPng 0 … kCsv 3) and the filter order, so one index serves
  // all three.
  static const char* const kSuffixes[] = {"png", "svg", "pdf", "csv"};
  const QStringList filters = Latin(kTexts.export_filters).split(QStringLiteral(";;"));
  QString filter = filters.front();
  QString path = QFileDialog::getSaveFileName(parent, Latin(kTexts.export_dialog), QString(),
                                              Latin(kTexts.export_filters), &filter);
  // The file dialog gives an empty path when cancelled, and that means no export.
  if (path.isEmpty()) return std::nullopt;
  ExportRequest request;
  // indexOf gives -1 if the returned filter is not in the list. std::max turns that into 0, which
  // is PNG.
  const auto chosen = std::max<qsizetype>(0, filters.indexOf(filter));
  if (const auto by_suffix = FormatOfSuffix(QFileInfo(path).suffix())) {
    request.format = *by_suffix;
  } else {
    // A path without a known suffix takes the chosen filter's format and gets its suffix. For
    // example, "plot" with the SVG filter becomes format 1, kSvg, saved as "plot.svg". "plot.txt"
    // with the PNG filter becomes "plot.txt.png".
    request.format = static_cast<ExportFormat>(chosen);
    path += QLatin1Char('.') + Latin(kSuffixes[chosen]);
  }
  request.path = path;
  if (request.format == ExportFormat::kPng) {
    const QStringList sizes = {
        Latin(kTexts.size_as_shown).arg(picture_size.width()).arg(picture_size.height()),
        Latin(kTexts.size_double).arg(2 * picture_size.width()).arg(2 * picture_size.height())};
    bool ok = false;
    const QString size = QInputDialog::getItem(parent, Latin(kTexts.export_dialog),
                                               Latin(kTexts.picture_size), sizes, 0, false, &ok);
    if (!ok) return std::nullopt;
    // Only the second choice doubles the size. For a 600 x 400 chart, picking "1200 x 800 pixels"
    // gives scale 2; the first entry gives 1.
    request.scale = sizes.indexOf(size) == 1 ? 2 : 1;
  }
  return request;
}

GraphWindow::GraphWindow(Calculator& calculator, MessageSeam& messages,
                         TableStatsWindow& table_stats, QWidget* parent, ExportSeam* exports)
    : QDialog(parent),
      calculator_(calculator),
      messages_(messages),
      table_stats_(table_stats),
      own_exports_(exports ? nullptr : std::make_unique<QtExportSeam>()),
      exports_(exports ? exports : own_exports_.get()) {
  setObjectName(Latin(kTexts.name));
  setWindowTitle(Latin(kTexts.caption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);

  auto* refresh = ToolButton("refresh", kTexts.refresh_hint, IconKind::kRefresh, this);
  auto* deleteserie = ToolButton("deleteserie", kTexts.delete_hint, IconKind::kDeleteLast, this);
  auto* copy = ToolButton("copy", kTexts.copy_hint, IconKind::kCopy, this);
  auto* exporter = ToolButton("export", kTexts.export_hint, IconKind::kExport, this);
  exporter->setText(Latin(kTexts.export_caption));
  exporter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  legendcheck_ = new QCheckBox(Latin(kTexts.legend), this);
  legendcheck_->setObjectName(QStringLiteral("legendcheck"));
  legendcheck_->setChecked(true);
  connect(refresh, &QToolButton::clicked, this, &GraphWindow::refreshClick);
  connect(deleteserie, &QToolButton::clicked, this, &GraphWindow::deleteserieClick);
  connect(copy, &QToolButton::clicked, this, &GraphWindow::copyClick);
  connect(exporter, &QToolButton::clicked, this, &GraphWindow::exportClick);
  connect(legendcheck_, &QCheckBox::toggled, this, &GraphWindow::legendcheckClick);
  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  tools->addWidget(refresh);
  tools->addWidget(deleteserie);
  tools->addWidget(copy);
  tools->addWidget(exporter);
  tools->addStretch(1);
  tools->addWidget(legendcheck_);

  // The view draws the calculator's own chart model. Each rebuild refills the legend list, so the
  // list follows series added or removed elsewhere.
  chart_ = new ChartView(calculator_.plots().chart(), this);
  chart_->setWhatsThis(Latin(kTexts.trace_hint));
  connect(chart_, &ChartView::rebuilt, this, &GraphWindow::FillLegend);
  legend_ = new QListWidget(this);
  legend_->setObjectName(QStringLiteral("legend"));
  legend_->setMinimumWidth(kLegendWidth / 2);
  connect(legend_, &QListWidget::itemChanged, this, &GraphWindow::LegendItemChanged);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(chart_);
  splitter->addWidget(legend_);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setCollapsible(0, false);
  // The chart starts four times as wide as the legend. Only the chart stretches on resize, and it
  // can never be collapsed.
  splitter->setSizes({4 * kLegendWidth, kLegendWidth});

  trace_ = new QLabel(this);
  trace_->setObjectName(QStringLiteral("trace"));
  trace_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  trace_->setToolTip(Latin(kTexts.trace_hint));
  connect(chart_, &ChartView::traceChanged, trace_, &QLabel::setText);

  auto* table = MakeButton("table", kTexts.table, kTexts.table_hint, this);
  table->setDefault(true);
  auto* clear = MakeButton("clear", kTexts.clear, kTexts.clear_hint, this);
  auto* close = MakeButton("close", kTexts.close, kTexts.close_hint, this);
  connect(table, &QPushButton::clicked, this, &GraphWindow::tableClick);
  connect(clear, &QPushButton::clicked, this, &GraphWindow::clearClick);
  connect(close, &QPushButton::clicked, this, &GraphWindow::closeClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(trace_, 1);
  buttons->addWidget(table);
  buttons->addWidget(clear);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(splitter, 1);
  layout->addLayout(buttons);
  resize(820, 560);
  // The legend is filled once here, because the chart's first rebuilt signal may come only when
  // the window is shown.
  FillLegend();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::ShowGraph(Activation activation) {
  // Sync comes before BringUp, so the first frame already shows the current chart.
  chart_->Sync();
  BringUp(this, activation);
}

void GraphWindow::FillLegend() {
  const ChartModel& model = calculator_.plots().chart();
  {
    // Blocked because addItem and setCheckState emit itemChanged. Without the block, filling the
    // list would call LegendItemChanged and write each row's state back to the chart.
    const QSignalBlocker blocker(legend_);
    legend_->clear();
    // Series are numbered from 1, so list row r holds series r + 1. LegendItemChanged undoes that
    // offset.
    for (std::size_t number = 1; number <= model.series_count(); ++number) {
      const ChartSeries& series = model.series(number);
      auto* item =
          new QListWidgetItem(Swatch(number, series), QString::fromStdString(series.title()));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(chart_->SeriesVisible(number) ? Qt::Checked : Qt::Unchecked);
      legend_->addItem(item);
    }
  }
  // Blocked so that matching the check box to the model does not run legendcheckClick and change
  // the chart again.
  const QSignalBlocker blocker(legendcheck_);
  legendcheck_->setChecked(model.legend_visible());
  legend_->setVisible(model.legend_visible());
}

void GraphWindow::LegendItemChanged(QListWidgetItem* item) {
  const int row = legend_->row(item);
  // A row below 0 means the item is no longer in the list, so nothing is changed.
  if (row < 0) return;
  chart_->SetSeriesVisible(static_cast<std::size_t>(row) + 1, item->checkState() == Qt::Checked);
}

void GraphWindow::legendcheckClick() {
  // This is read before SetLegendVisible changes the model. AcceptRevision is called only when the
  // view matched the model at that moment, and Sync runs either way.
  const bool drawn = chart_->in_sync();
  calculator_.plots().chart().SetLegendVisible(legendcheck_->isChecked());
  if (drawn) chart_->AcceptRevision();
  chart_->Sync();
  legend_->setVisible(legendcheck_->isChecked());
}

// The actions below show their result at once rather than after the queued
// redraw, and a refresh draws anew even when no setting changed, which also
// undoes a zoom or pan.
void GraphWindow::refreshClick() {
  // The plot options are applied to the chart model again, with errors going to the calculator's
  // error list. Rebuild then redraws even if nothing changed.
  ApplyChartSettings(calculator_.plot_settings(), calculator_.plots().chart(),
                     calculator_.errors());
  chart_->Rebuild();
}

void GraphWindow::deleteserieClick() {
  // The boolean argument is the only difference between this call and Clear's.
  calculator_.plots().RemoveSeries(true);
  chart_->Sync();
}

void GraphWindow::clearClick() {
  calculator_.plots().RemoveSeries(false);
  chart_->Sync();
}

void GraphWindow::copyClick() {
  chart_->Sync();
  auto* data = new QMimeData;
  // The clipboard takes ownership of the QMimeData. The graph is offered both as an image and as
  // SVG, so the receiving program can choose.
  data->setImageData(chart_->RenderImage());
  data->setData(Latin(kTexts.svg_mime), chart_->RenderSvg());
  QGuiApplication::clipboard()->setMimeData(data);
}

void GraphWindow::exportClick() {
  chart_->Sync();
  // The chart's current on-screen size is passed as the PNG's smallest size, which AskExport
  // offers at 1x and 2x.
  const auto request = exports_->AskExport(this, chart_->PictureSize());
  if (!request) return;
  // Any failed write, including a failed PNG encode, is reported once with the chosen path.
  if (!Export(*request)) messages_.Inform(Latin(kTexts.save_failed).arg(request->path));
}

bool GraphWindow::Export(const ExportRequest& request) {
  switch (request.format) {
    case ExportFormat::kPng: {
      // An empty QSize with request.scale lets the chart pick the size, scaled by the export
      // scale.
      const QByteArray png = PngBytes(chart_->RenderImage(QSize(), request.scale));
      return !png.isEmpty() && WriteFile(request.path, png);
    }
    case ExportFormat::kSvg:
      return WriteFile(request.path, chart_->RenderSvg());
    case ExportFormat::kPdf:
      return WriteThroughTemporaryFile(
          LocalPath(request.path), [this](const std::filesystem::path& temporary) {
            return chart_->SavePdfFile(QFile::decodeName(temporary.c_str()));
          });
    case ExportFormat::kCsv: {
      const ChartModel& model = calculator_.plots().chart();
      std::vector<SeriesPoints> all;
      // Each series from 1 to series_count goes into one CSV, paired with its stats table lines.
      // With no series the list is empty, and AllSeriesCsv still produces the text written.
      for (std::size_t number = 1; number <= model.series_count(); ++number)
        all.push_back({model.series(number), calculator_.plots().stats(number).table_lines});
      return WriteFile(request.path, QByteArray::fromStdString(AllSeriesCsv(all)));
    }
  }
  // Reached only by a format value outside the four enumerators.
  return false;
}

void GraphWindow::tableClick() {
  // A window already shown is just raised. Otherwise changeserieClick is what fills and opens it.
  if (table_stats_.isVisible()) {
    BringUp(&table_stats_);
  } else {
    table_stats_.changeserieClick();
  }
}

// The window is hidden, not destroyed, so ShowGraph can bring it back with its state.
void GraphWindow::closeClick() { hide(); }

}  // namespace korvex
