// The PDF report: the outline's elements become blocks of Qt rich text, each
// laid out on its own so that the page breaks can fall between them, then
// drawn page by page on Qt's PDF writer.
#include "report/pdf/pdf_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "report/pdf/pdf_pages.h"
#include "report/report_outline.h"
#include "report/svg_chart.h"

namespace korvex {
namespace {

// Layout units are CSS pixels, 96 to the inch, the unit of the chart's size.
constexpr qreal kLayoutDpi = 96;
// Height taken from the bottom of the printable area for the "Page n of m" line; blocks are placed
// only above it.
constexpr qreal kFooterHeight = 28;
constexpr qreal kCellPadding = 4;
// A caption column takes at most this share of a figures table.
constexpr qreal kCaptionShare = 0.45;

// Colours as 0xRRGGBB values, passed to QColor when drawing.
constexpr QRgb kTextColour = 0x000000;
constexpr QRgb kFailureColour = 0xb00000;
constexpr QRgb kNoteColour = 0x606060;
constexpr QRgb kFrameColour = 0xa0a0a0;
constexpr QRgb kCaptionShade = 0xeeeeee;

// Sizes are in typographic points and are converted to layout pixels by FontOf; fields left out in
// the constants below keep these defaults.
struct TextStyle {
  qreal points;
  bool bold = false;
  bool mono = false;
  bool italic = false;
  QRgb colour = kTextColour;
};

constexpr TextStyle kTitleStyle{18, true};
constexpr TextStyle kItemHeadingStyle{13, true};
constexpr TextStyle kSectionHeadingStyle{11, true};
constexpr TextStyle kParagraphStyle{10};
constexpr TextStyle kNoteStyle{10, false, false, true, kNoteColour};
constexpr TextStyle kFailureStyle{10, false, false, false, kFailureColour};
constexpr TextStyle kCaptionStyle{9};
constexpr TextStyle kValueStyle{9, false, true};
constexpr TextStyle kTableNoteStyle{9, false, false, true, kNoteColour};
constexpr TextStyle kFooterStyle{8, false, false, false, kNoteColour};

// Space above each kind of text block, in layout pixels; the title's is zero because it opens the
// first page, where a gap would be dropped anyway.
constexpr qreal kTitleGap = 0;
constexpr qreal kItemHeadingGap = 24;
constexpr qreal kSectionHeadingGap = 12;
constexpr qreal kParagraphGap = 8;

QFont FontOf(const TextStyle& style, const PdfFonts& fonts) {
  QFont font(QString::fromStdString(style.mono ? fonts.mono : fonts.sans));
  // Points become pixels at 96 per inch and 72 points per inch, so 10 points gives 13.33 and
  // rounds to 13 px, and 18 points gives exactly 24 px.
  font.setPixelSize(static_cast<int>(std::lround(style.points * kLayoutDpi / 72)));
  font.setBold(style.bold);
  return font;
}

// Plain text in one style, wrapped at spaces or, in a long token, anywhere.
std::unique_ptr<QTextDocument> TextOf(const std::string& text, const TextStyle& style,
                                      const PdfFonts& fonts, qreal padding) {
  // The padding becomes the document margin, so a table cell's text sits kCellPadding inside its
  // frame while column text gets none.
  auto document = std::make_unique<QTextDocument>();
  document->setDocumentMargin(padding);
  document->setDefaultFont(FontOf(style, fonts));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  document->setDefaultTextOption(option);
  document->setPlainText(QString::fromStdString(text));
  // The colour and italic are merged over the whole text after it is set, so every character takes
  // them while the default font gives the family, size and weight.
  QTextCursor all(document.get());
  all.select(QTextCursor::Document);
  QTextCharFormat format;
  format.setForeground(QColor(style.colour));
  format.setFontItalic(style.italic);
  all.mergeCharFormat(format);
  return document;
}

// The width `document` takes on one line, unwrapped.
qreal NaturalWidth(QTextDocument& document) {
  // A negative text width turns wrapping off, so idealWidth measures the text as a single line.
  document.setTextWidth(-1);
  // A hair more, so rounding does not wrap the measured line.
  return document.idealWidth() + 1;
}

// One laid-out text and the width it is drawn at; a shaded cell gets the caption background behind
// it.
struct Cell {
  std::unique_ptr<QTextDocument> text;
  qreal width = 0;
  bool shaded = false;
};

// One unit for page placement: a text, a table row of cells, or an SVG graph. The page breaker
// only sees `size`.
struct Block {
  PageBlock size;
  std::vector<Cell> cells;
  bool framed = false;  // a table row
  std::string svg;      // a graph instead of cells
};

// Collects a report's elements as Blocks at a fixed column width, laying out each text as it is
// added so every height is known before pages are placed.
class Column {
 public:
  Column(qreal width, const PdfFonts& fonts) : width_(width), fonts_(fonts) {}

  void AddText(const std::string& text, const TextStyle& style, qreal gap, bool keep) {
    Cell cell{TextOf(text, style, fonts_, 0), width_, false};
    AddRow(std::move(cell), gap, keep, false);
  }

  // Measures every row first, then gives all rows the same two widths so the table's columns line
  // up. With a column 600 wide, a caption whose natural width is 300 is capped at 270, and the
  // values get at most the remaining 330.
  void AddFigures(const std::vector<FigureRow>& rows) {
    std::vector<std::pair<Cell, Cell>> cells;
    qreal caption = 0, value = 0;
    for (const auto& [name, text] : rows) {
      Cell left{TextOf(name, kCaptionStyle, fonts_, kCellPadding), 0, true};
      Cell right{TextOf(text, kValueStyle, fonts_, kCellPadding), 0, false};
      caption = std::max(caption, NaturalWidth(*left.text));
      value = std::max(value, NaturalWidth(*right.text));
      cells.emplace_back(std::move(left), std::move(right));
    }
    caption = std::min(caption, width_ * kCaptionShare);
    value = std::min(value, width_ - caption);
    qreal gap = kParagraphGap;
    for (auto& [left, right] : cells) {
      left.width = caption;
      right.width = value;
      Block block;
      block.framed = true;
      // Only the first row keeps the paragraph gap; the later rows get zero, so the table's frames
      // meet.
      block.size.gap_before = std::exchange(gap, 0);
      block.cells.push_back(std::move(left));
      block.cells.push_back(std::move(right));
      Finish(std::move(block));
    }
  }

  // Of a long list its ends and the number left out, as the HTML report.
  void AddLines(const std::vector<std::string>& lines) {
    // Every shown line, including the note on omitted lines, gets one common width (its widest
    // line, up to the column's width), so the framed rows form a single column.
    const ShownLines shown = ShownPart(lines);
    std::vector<Cell> cells;
    const auto add = [&](const std::string& text, const TextStyle& style) {
      cells.push_back({TextOf(text, style, fonts_, kCellPadding), 0, false});
    };
    for (const std::string& line : shown.head) add(line, kValueStyle);
    if (shown.omitted > 0) add(OmittedText(shown.omitted), kTableNoteStyle);
    for (const std::string& line : shown.tail) add(line, kValueStyle);
    qreal width = 0;
    for (Cell& cell : cells) width = std::max(width, NaturalWidth(*cell.text));
    width = std::min(width, width_);
    qreal gap = kParagraphGap;
    for (Cell& cell : cells) {
      cell.width = width;
      AddRow(std::move(cell), std::exchange(gap, 0), false, true);
    }
  }

  // The chart has a fixed size, so its block skips Finish and is not laid out as text; it never
  // keeps with the next block.
  void AddGraph(const PlottedItem& item) {
    Block block;
    block.svg = SeriesSvg(item.points, item.series_title);
    block.size = {kSvgChartHeight, kParagraphGap, false};
    blocks_.push_back(std::move(block));
  }

  std::vector<Block> Take() { return std::move(blocks_); }

 private:
  void AddRow(Cell cell, qreal gap, bool keep, bool framed) {
    Block block;
    block.framed = framed;
    block.size.gap_before = gap;
    block.size.keep_with_next = keep;
    block.cells.push_back(std::move(cell));
    Finish(std::move(block));
  }

  // Lays each cell out at its width; the row is as tall as its tallest.
  void Finish(Block block) {
    for (Cell& cell : block.cells) {
      cell.text->setTextWidth(cell.width);
      block.size.height = std::max(block.size.height, cell.text->size().height());
    }
    blocks_.push_back(std::move(block));
  }

  qreal width_;
  const PdfFonts& fonts_;
  std::vector<Block> blocks_;
};

// Item headings are always kept with what follows them, while section headings are kept only when
// the outline asks for it.
void AddElement(Column& column, const ReportElement& element) {
  switch (element.kind) {
    case ReportElementKind::kItemHeading:
      column.AddText(element.text, kItemHeadingStyle, kItemHeadingGap, true);
      break;
    case ReportElementKind::kSectionHeading:
      column.AddText(element.text, kSectionHeadingStyle, kSectionHeadingGap,
                     element.keep_with_next);
      break;
    case ReportElementKind::kNote:
      column.AddText(element.text, kNoteStyle, kParagraphGap, false);
      break;
    case ReportElementKind::kFailure:
      column.AddText(element.text, kFailureStyle, kParagraphGap, false);
      break;
    case ReportElementKind::kFigures:
      column.AddFigures(element.rows);
      break;
    case ReportElementKind::kLines:
      column.AddLines(*element.lines);
      break;
    case ReportElementKind::kGraph:
      // The SVG chart whatever picture the other formats link.
      column.AddGraph(*element.plotted);
      break;
    case ReportElementKind::kPointsFile:
      column.AddText(kAllPointsCaption + element.text, kParagraphStyle, kParagraphGap, false);
      break;
  }
}

void DrawText(QPainter& painter, const QTextDocument& text) {
  QAbstractTextDocumentLayout::PaintContext context;
  // Paper is white whatever the desktop's colours.
  context.palette.setColor(QPalette::Text, Qt::black);
  text.documentLayout()->draw(&painter, context);
}

// Cells are drawn from left to right, each shifted by the widths before it; a row's frame is drawn
// after its text, and a shaded cell's fill before its text.
void DrawBlock(QPainter& painter, const Block& block) {
  if (!block.svg.empty()) {
    QSvgRenderer chart(QByteArray::fromStdString(block.svg));
    chart.render(&painter, QRectF(0, 0, kSvgChartWidth, kSvgChartHeight));
    return;
  }
  qreal x = 0;
  for (const Cell& cell : block.cells) {
    const QRectF frame(x, 0, cell.width, block.size.height);
    if (cell.shaded) painter.fillRect(frame, QColor(kCaptionShade));
    painter.save();
    painter.translate(x, 0);
    DrawText(painter, *cell.text);
    painter.restore();
    if (block.framed) {
      painter.setPen(QPen(QColor(kFrameColour), 0.75));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(frame);
    }
    x += cell.width;
  }
}

QPageSize PageSizeOf(PdfPaper paper) {
  return QPageSize(paper == PdfPaper::kLetter ? QPageSize::Letter : QPageSize::A4);
}

}  // namespace

// Returns the whole PDF, or nothing when the painter cannot start, a new page cannot be opened, or
// closing the painter fails or leaves the buffer empty.
std::optional<std::string> PdfReport(const Report& report, const ReportLinks& links, PdfPaper paper,
                                     const PdfFonts& fonts) {
  // Laid out in memory and handed over whole, so a failure writes nothing.
  QByteArray pdf;
  QBuffer pdf_buffer(&pdf);
  pdf_buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf_buffer);
  writer.setTitle(QString::fromUtf8(kReportTitle));
  writer.setCreator(QStringLiteral("Korvex"));
  writer.setPageLayout(QPageLayout(PageSizeOf(paper), QPageLayout::Portrait,
                                   QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
  // The printable area inside the 15 mm margins, in 96-per-inch layout pixels, which are the same
  // units the blocks are measured in.
  const QSizeF text_area = writer.pageLayout().paintRectPixels(kLayoutDpi).size();
  const QSizeF page(text_area.width(), text_area.height() - kFooterHeight);

  Column column(page.width(), fonts);
  column.AddText(kReportTitle, kTitleStyle, kTitleGap, true);
  for (const ReportElement& element : ReportOutline(report, links)) AddElement(column, element);
  const std::vector<Block> blocks = column.Take();
  std::vector<PageBlock> sizes;
  for (const Block& block : blocks) sizes.push_back(block.size);
  // Placement runs on the sizes alone; `places[i]` belongs to `blocks[i]`, and the pages counted
  // here decide how many pages get drawn.
  const std::vector<PagePlace> places = PlaceOnPages(sizes, page.height());
  const std::size_t pages = PagesFilled(sizes, places, page.height());

  QPainter painter(&writer);
  if (!painter.isActive()) return std::nullopt;
  // Scales layout pixels to the writer's own resolution, so everything below is drawn in layout
  // units.
  painter.scale(writer.logicalDpiX() / kLayoutDpi, writer.logicalDpiY() / kLayoutDpi);
  const QFont footer_font = FontOf(kFooterStyle, fonts);
  for (std::size_t index = 0; index < pages; ++index) {
    if (index > 0 && !writer.newPage()) return std::nullopt;
    painter.save();
    // Clipping to the text area keeps the parts of an overlong block that fall past the page off
    // the footer and the margin.
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // An overlong block shows its part on each page it runs over.
      if (places[i].page > index) continue;
      // Moves a spilling block up by one page height for each page past its first. For example, a
      // block at top 500 on page 2, with a page height of 1000, is drawn at -500 on page 3, so the
      // part of it from 500 to 1500 shows there.
      const qreal top = places[i].top - static_cast<qreal>(index - places[i].page) * page.height();
      // A block that ends at or above this page's top has nothing left to show on it.
      if (top + blocks[i].size.height <= 0) continue;
      painter.save();
      painter.translate(0, top);
      DrawBlock(painter, blocks[i]);
      painter.restore();
    }
    painter.restore();
    painter.setFont(footer_font);
    painter.setPen(QColor(kFooterStyle.colour));
    // With three pages this reads "Page 1 of 3" on the first, centred in the band below the text
    // area.
    painter.drawText(QRectF(0, page.height(), page.width(), kFooterHeight), Qt::AlignCenter,
                     QStringLiteral("Page %1 of %2").arg(index + 1).arg(pages));
  }
  // The writer finishes the PDF only when the painter ends, so the buffer is read after that call.
  if (!painter.end() || pdf.isEmpty()) return std::nullopt;
  return pdf.toStdString();
}

}  // namespace korvex
