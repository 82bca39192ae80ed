/*
 * Turns the window's state into a design report and sends it to an HTML file, a PDF file or a
 * printer. The menu commands build the model once a path or printer is chosen; HTML is generated
 * from it directly, while PDF and print both go through paintReport. There the same layout code
 * runs twice on one device, first without a painter to learn the height, then with one under a
 * scale that fits a single page. The two runs agree only while the heights and positions handed
 * back do not depend on a painter being present.
 */
#include "gui/report_action.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <string_view>

#include "front/commands.h"
#include "front/plot_svg.h"
#include "front/report.h"
#include "gui/app_window.h"
#include "gui/qt_platform.h"
#include "gui/views.h"
#include "io/file_name.h"

namespace ledcalc::gui {

namespace {

// The print style sheet's page, in millimetres and points: the same sizes, fonts and colours, so
// the PDF reads as the browser's print of the HTML.
constexpr double kPageWidthMm = 210;
constexpr double kPageHeightMm = 297;
constexpr double kMarginXMm = 14;
constexpr double kMarginYMm = 12;
constexpr double kBodyPt = 9;
constexpr double kTitlePt = 13;
constexpr double kHeadingPt = 9.5;
constexpr double kLinesPt = 8;
constexpr double kTitleBelowMm = 1;
constexpr double kHeadingAboveMm = 2.5;
constexpr double kHeadingBelowMm = 1;
constexpr double kParagraphBelowMm = 1;
constexpr double kCellPadXMm = 1.5;
constexpr double kCellPadYMm = 0.3;
constexpr double kBorderMm = 25.4 / 96;  // one CSS pixel
constexpr double kListIndentMm = 5;
// Space between the widest table or plot of the left column and the start of the right column.
constexpr double kGapMm = 6;
constexpr char kSans[] = "Liberation Sans";
constexpr char kMono[] = "Liberation Mono";
const QColor kBorder(0x99, 0x99, 0x99);
const QColor kHeadingCell(0xee, 0xee, 0xee);
const QColor kMarkedRow(0xfd, 0xe2, 0xe2);
const QColor kFlag(0xb0, 0x00, 0x00);

// Lays the model out top to bottom in device pixels; with no painter it only measures, so the
// page can be scaled to hold it all before anything is drawn.
class PageLayout {
 public:
  // The device must be set to its final resolution beforehand: the factor is read once here and
  // serves both axes. At 300 dpi a millimetre is 300 / 25.4 = 11.8 pixels.
  PageLayout(QPaintDevice& device, QPainter* painter)
      : device_(device), p_(painter), pxPerMm_(device.logicalDpiY() / 25.4) {}

  double mm(double v) const { return v * pxPerMm_; }

  QFont font(const char* family, double pt, bool bold = false) const {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(pt);
    f.setBold(bold);
    // Compares addresses, not letters, so callers pass the kMono array itself; an equal name held
    // elsewhere would get the sans-serif hint.
    f.setStyleHint(family == kMono ? QFont::Monospace : QFont::SansSerif);
    return f;
  }

  // The text's width and its line's height in font.
  QSizeF measure(const QString& text, const QFont& f) const {
    // Metrics are taken for the target device; the screen's resolution would give widths that
    // don't match what the painter draws.
    const QFontMetricsF m(f, &device_);
    return {m.horizontalAdvance(text), m.height()};
  }

  // A line of text with its top at y; returns its height. Wrapped within width when given.
  double text(double x, double y, const QString& s, const QFont& f, const QColor& colour,
              double width = 0, int align = Qt::AlignLeft) {
    const QFontMetricsF m(f, &device_);
    // The height of 1e6 is no real limit, it lets the whole wrapped text be measured. Without a
    // width the text is one line, and align has no effect.
    const QRectF box = width > 0
                           ? m.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | align, s)
                           : QRectF(0, 0, m.horizontalAdvance(s), m.height());
    // Drawing is all that depends on the painter; the sizes above and the result below are the
    // same in both passes.
    if (p_) {
      p_->setFont(f);
      p_->setPen(colour);
      if (width > 0)
        p_->drawText(QRectF(x, y, width, box.height()), Qt::TextWordWrap | align | Qt::AlignTop, s);
      else
        p_->drawText(QPointF(x, y + m.ascent()), s);
    }
    // An empty text still takes up one line.
    return std::max(box.height(), m.height());
  }

  // A heading with the space above it, its content below: the new y.
  double heading(double x, double y, const std::string& words) {
    y += mm(kHeadingAboveMm);
    y += text(x, y, qs(words), font(kSans, kHeadingPt, true), Qt::black);
    return y + mm(kHeadingBelowMm);
  }

  // Picks the draw overload by the type the block holds and returns the y below it. A new kind of
  // block needs its own draw, and a case in widthOf if it should widen the left column.
  double block(double x, double y, double width, const front::ReportBlock& b) {
    return std::visit([&](const auto& v) { return draw(x, y, width, v); }, b);
  }

  // The widest a block will be, for the column it stands in.
  double widthOf(const front::ReportBlock& b) {
    if (const auto* t = std::get_if<front::ReportTable>(&b)) {
      double w = 0;
      for (const double c : columnWidths(*t)) w += c;
      return w;
    }
    // Paragraphs, lists and lines count as 0, so they do not push the right column away.
    if (std::holds_alternative<front::ReportPlot>(b)) return mm(front::kReportPlotWidthMm);
    return 0;
  }

  static QString qs(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  }

 private:
  double draw(double x, double y, double width, const front::ReportParagraph& para) {
    const bool flag = para.tone == front::ReportTone::Flag;
    y += text(x, y, qs(para.text), font(kSans, kBodyPt, flag), flag ? kFlag : Qt::black, width);
    return y + mm(kParagraphBelowMm);
  }

  // Each column is as wide as its widest cell plus padding and one border. The fonts must match
  // those row picks in draw, bold for headings and for the first cell of a KeyValue row, or the
  // text would outgrow its cell.
  std::vector<double> columnWidths(const front::ReportTable& t) const {
    std::vector<double> widths;
    const auto fit = [&](std::size_t i, const std::string& s, bool bold) {
      // Rows may differ in length: two headings and a row of three cells give three columns.
      if (widths.size() <= i) widths.resize(i + 1, 0);
      const double w =
          measure(qs(s), font(kSans, kBodyPt, bold)).width() + mm(2 * kCellPadXMm) + mm(kBorderMm);
      widths[i] = std::max(widths[i], w);
    };
    for (std::size_t i = 0; i < t.headings.size(); ++i) fit(i, t.headings[i], true);
    for (const front::ReportRow& r : t.rows)
      for (std::size_t i = 0; i < r.cells.size(); ++i)
        fit(i, r.cells[i], t.form == front::ReportTableForm::KeyValue && i == 0);
    return widths;
  }

  double draw(double x, double y, double, const front::ReportTable& t) {
    const std::vector<double> widths = columnWidths(t);
    // One height for all rows, that of a single line; the columns are wide enough for their cells
    // not to wrap.
    const double rowHeight =
        measure(QStringLiteral("Xy"), font(kSans, kBodyPt)).height() + mm(2 * kCellPadYMm);
    const auto row = [&](const std::vector<std::string>& cells, bool headingRow, bool marked) {
      double cx = x;
      for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        const bool head = headingRow || (t.form == front::ReportTableForm::KeyValue && i == 0);
        const QRectF box(cx, y, widths[i], rowHeight);
        if (p_) {
          // The fill comes before the border, which it would otherwise half cover. In a marked
          // KeyValue row the first cell keeps the heading colour.
          if (head || marked) p_->fillRect(box, head ? kHeadingCell : kMarkedRow);
          p_->setPen(QPen(kBorder, mm(kBorderMm)));
          p_->setBrush(Qt::NoBrush);
          p_->drawRect(box);
        }
        // What remains is the widest text plus the border width that columnWidths added, about 3.1
        // pixels at 300 dpi, which keeps rounding from wrapping that text.
        const double inner = widths[i] - mm(2 * kCellPadXMm);
        // A width is passed for the sake of alignment: the unwrapped path of text would put the
        // numbers at the left edge.
        text(cx + mm(kCellPadXMm), y + mm(kCellPadYMm), qs(cells[i]), font(kSans, kBodyPt, head),
             Qt::black, inner, head ? Qt::AlignLeft : Qt::AlignRight);
        cx += widths[i];
      }
      y += rowHeight;
    };
    // A KeyValue table prints no heading row; the first cell of each row takes that look instead.
    if (t.form == front::ReportTableForm::Columns) row(t.headings, true, false);
    for (const front::ReportRow& r : t.rows) row(r.cells, false, r.marked);
    return y;
  }

  double draw(double x, double y, double width, const front::ReportList& l) {
    const QFont f = font(kSans, kBodyPt);
    const double line = measure(QStringLiteral("Xy"), f).height();
    for (const std::string& item : l.items) {
      // The bullet is drawn, not written, so the PDF's text is the items' words alone.
      if (p_) {
        const double r = mm(0.6);
        p_->setPen(Qt::NoPen);
        p_->setBrush(Qt::black);
        // The centre lies 5 - 2.4 = 2.6 mm from x and just below the middle of the item's first
        // line, so a wrapped item keeps its bullet at the top.
        p_->drawEllipse(QPointF(x + mm(kListIndentMm) - mm(2.4), y + line * 0.55), r, r);
        p_->setBrush(Qt::NoBrush);
      }
      y += text(x + mm(kListIndentMm), y, qs(item), f, Qt::black, width - mm(kListIndentMm));
    }
    return y;
  }

  double draw(double x, double y, double, const front::ReportLines& l) {
    const QFont f = font(kMono, kLinesPt);
    for (const std::string& line : l.lines) y += text(x, y, qs(line), f, Qt::black);
    return y;
  }

  double draw(double x, double y, double, const front::ReportPlot& plot) {
    // An empty plot takes no room, and the divisions below are never reached with a zero size.
    if (plot.width <= 0 || plot.height <= 0) return y;
    const double w = mm(front::kReportPlotWidthMm);
    // Keeps the plot's proportions: 400 by 200 gives a height of half the width. Both scale
    // factors below are therefore equal.
    const double h = w * plot.height / plot.width;
    if (p_) {
      // The shift and scale must not reach the blocks drawn after the plot, hence the save and
      // restore.
      p_->save();
      p_->translate(x, y);
      p_->scale(w / plot.width, h / plot.height);
      QFont label(QString::fromLatin1(kSans));
      // In pixels, so the label is sized in the plot's own units and grows with it; a point size
      // would be converted by the device's resolution and then scaled again.
      label.setPixelSize(front::kPlotSvgLabelHeight - 1);
      const shell::Rgb& face = front::kPlotSvgButtonFace;
      paintPlotSteps(*p_, plot.steps,
                     {label, QSize(plot.width, plot.height), QColor(face.r, face.g, face.b)},
                     QRegion(0, 0, plot.width, plot.height));
      p_->restore();
    }
    return y + h;
  }

  QPaintDevice& device_;
  QPainter* p_;
  double pxPerMm_;
};

// The whole page from y = 0 within width; its height.
double layOut(PageLayout& page, const front::ReportModel& m, double width) {
  double y = page.text(0, 0, PageLayout::qs(m.title), page.font(kSans, kTitlePt, true), Qt::black);
  y += page.mm(kTitleBelowMm);
  // The line under the title: the configuration's name bold, the other facts plain.
  {
    const QFont plain = page.font(kSans, kBodyPt);
    const QFont bold = page.font(kSans, kBodyPt, true);
    const QString label = PageLayout::qs(m.configuration.label + ": ");
    const QString name = PageLayout::qs(m.configuration.value);
    std::string rest;
    for (const front::ReportFact& f : m.facts) rest += "; " + f.label + ": " + f.value;
    const QString facts = PageLayout::qs(rest);
    const double labelWidth = page.measure(label, plain).width();
    const double nameWidth = page.measure(name, bold).width();
    // The three pieces differ in font, so each is measured in its own and they are set side by
    // side only if their sum fits.
    if (labelWidth + nameWidth + page.measure(facts, plain).width() <= width) {
      page.text(0, y, label, plain, Qt::black);
      page.text(labelWidth, y, name, bold, Qt::black);
      page.text(labelWidth + nameWidth, y, facts, plain, Qt::black);
      y += page.measure(QStringLiteral("Xy"), plain).height();
    } else {
      // A long name gets lines of its own, broken anywhere, so none of it runs off the page.
      y += page.text(0, y, label, plain, Qt::black);
      y += page.text(0, y, name, bold, Qt::black, width, Qt::AlignLeft | Qt::TextWrapAnywhere);
      // Drops the "; " that the first fact begins with: "; a: 1; b: 2" becomes "a: 1; b: 2".
      y += page.text(0, y, facts.mid(2), plain, Qt::black, width);
    }
    y += page.mm(kParagraphBelowMm);
  }
  // Found before anything is placed, because the right column's x depends on every block of the
  // left one.
  double leftWidth = 0;
  for (const front::ReportSection& s : m.sections)
    if (s.column == front::ReportColumn::Left)
      for (const front::ReportBlock& b : s.blocks) leftWidth = std::max(leftWidth, page.widthOf(b));
  bool besideDone = false;
  for (const front::ReportSection& s : m.sections) {
    if (s.column == front::ReportColumn::Whole) {
      y = page.heading(0, y, s.heading);
      for (const front::ReportBlock& b : s.blocks) y = page.block(0, y, width, b);
      continue;
    }
    // The first Left or Right section lays out both columns in full, including such sections that
    // come after a later Whole one; those are then skipped here.
    if (besideDone) continue;
    besideDone = true;
    double bottom = y;
    for (const front::ReportColumn column :
         {front::ReportColumn::Left, front::ReportColumn::Right}) {
      // With a left width of 80 mm the right column starts at 86 mm and has 182 - 86 = 96 mm to
      // wrap in.
      const double x = column == front::ReportColumn::Left ? 0 : leftWidth + page.mm(kGapMm);
      double cy = y;
      for (const front::ReportSection& c : m.sections) {
        if (c.column != column) continue;
        cy = page.heading(x, cy, c.heading);
        for (const front::ReportBlock& b : c.blocks) cy = page.block(x, cy, width - x, b);
      }
      // What follows starts below the longer column, so it overlaps neither.
      bottom = std::max(bottom, cy);
    }
    y = bottom;
  }
  return y;
}

// Qt derives the icon text from the item's text without its mnemonic mark; the ellipsis character
// is removed here, leaving a plain window title.
QString captionOf(const QAction* action) {
  return action->iconText().remove(QStringLiteral("…"));
}

// Looks at what follows the last dot: "a.b.PDF" is a PDF, "a.pdf.html" is not.
bool isPdf(const QString& path) {
  return QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
}

// Does nothing when the form runs on another platform than QtPlatform. HTML is the first filter,
// so a new name typed without a suffix gets "html" unless PDF is picked, and that suffix later
// decides the format.
void saveChosen(AppWindow& window, shell::MainForm& form) {
  auto* platform = dynamic_cast<QtPlatform*>(&form.platform());
  if (platform == nullptr) return;
  const QAction* action = window.action(front::Command::SaveReport);
  const FileDialogSetup setup{
      captionOf(action),
      QDir::currentPath(),
      QString::fromUtf8(front::kReportDefaultName),
      nameFilter({{text::Text::FileKindHtml, QStringLiteral("*.html *.htm")},
                  {text::Text::FileKindPdf, QStringLiteral("*.pdf")}}),
      &window,
      true};
  const auto path = platform->saveFileDialog(setup);
  if (!path) return;
  const auto fault = writeReportFile(windowReportModel(window, form), *path);
  if (!fault) return;
  // Both values go into one arg call, so a "%2" within the path is not taken for the place of the
  // reason.
  platform->showBox(captionOf(action),
                    textOf(text::Text::ReportNotSaved)
                        .arg(QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath()),
                             QString::fromUtf8(io::reasonOf(*fault))));
}

void printChosen(AppWindow& window, shell::MainForm& form) {
  QPrinter printer(QPrinter::HighResolution);
  // Makes the dialog open with A4; paintReport sets A4 again afterwards, whatever size was picked
  // there.
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, &window);
  dialog.setWindowTitle(captionOf(window.action(front::Command::PrintReport)));
  if (dialog.exec() != QDialog::Accepted) return;
  paintReport(windowReportModel(window, form), printer);
}

}  // namespace

void addReportActions(AppWindow& window, shell::MainForm& form) {
  // The handlers hold references, so window and form must outlive the commands.
  window.addCommand(front::Command::SaveReport, [&window, &form] { saveChosen(window, form); });
  window.addCommand(front::Command::PrintReport, [&window, &form] { printChosen(window, form); });
}

// Built anew on each call, so a report shows the form as it is at that moment.
front::ReportModel windowReportModel(AppWindow& window, shell::MainForm& form) {
  return front::reportModel(form, {window.configurationFile().toStdString(), std::nullopt});
}

std::string windowReport(AppWindow& window, shell::MainForm& form) {
  return front::reportHtml(windowReportModel(window, form));
}

void paintReport(const front::ReportModel& model, QPagedPaintDevice& device) {
  // Size and margins are set before the painter starts, since they shape the page it opens and
  // place its origin inside the margins.
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(QMarginsF(kMarginXMm, kMarginYMm, kMarginXMm, kMarginYMm),
                        QPageLayout::Millimeter);
  const double pxPerMm = device.logicalDpiY() / 25.4;
  // 210 - 2 * 14 = 182 mm across and 297 - 2 * 12 = 273 mm down; at 300 dpi about 2150 by 3224
  // pixels.
  const double width = (kPageWidthMm - 2 * kMarginXMm) * pxPerMm;
  const double height = (kPageHeightMm - 2 * kMarginYMm) * pxPerMm;
  // Measured first: a page that would run over (a long list of warnings) is drawn smaller, all of
  // it alike, and stays one page.
  PageLayout measuring(device, nullptr);
  const double needed = layOut(measuring, model, width);
  // Only ever shrinks. A layout 1.25 times too high gives 0.8; the second pass keeps the unscaled
  // width, so its line breaks match the measured ones and the drawing becomes narrower as well.
  const double scale = needed > height ? height / needed : 1.0;
  QPainter painter(&device);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.scale(scale, scale);
  PageLayout page(device, &painter);
  layOut(page, model, width);
}

QByteArray reportPdf(const front::ReportModel& model) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("ledcalc"));
    writer.setTitle(QString::fromStdString(model.title));
    // Must come before paintReport, which reads the resolution to convert millimetres.
    writer.setResolution(300);
    paintReport(model, writer);
  }
  // The inner block has ended the writer by now, so the bytes hold the finished document.
  return bytes;
}

std::optional<io::WriteFault> writeReportFile(const front::ReportModel& model,
                                              const QString& path) {
  if (!isPdf(path)) return io::writeFile(io::pathBytes(path), front::reportHtml(model));
  const QByteArray pdf = reportPdf(model);
  // The view carries a length, as PDF data may contain zero bytes, and does not own them: pdf has
  // to live until the write returns.
  return io::writeFile(io::pathBytes(path), std::string_view(pdf.constData(), pdf.size()));
}

}  // namespace ledcalc::gui
