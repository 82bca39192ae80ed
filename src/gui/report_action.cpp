#include "gui/report_action.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>
#include <string_view>

#include "front/commands.h"
#include "front/report.h"
#include "gui/app_window.h"
#include "gui/qt_platform.h"
#include "io/file_name.h"

namespace ledcalc::gui {

namespace {

constexpr char kPlotImage[] = "ledcalc-report-plot";
// Rich text lays a printed page out in pixels of 96 per inch.
constexpr double kLayoutPxPerMm = 96.0 / 25.4;
// The plot's image is drawn finer than its place so that it prints sharp.
constexpr int kPlotImageScale = 4;
// The style sheet's @page margins.
constexpr double kMarginXMm = 14;
constexpr double kMarginYMm = 12;

QString captionOf(const QAction* action) {
  return action->iconText().remove(QStringLiteral("…"));
}

bool isPdf(const QString& path) {
  return QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
}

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
  QString named = *path;
  if (QFileInfo(named).suffix().isEmpty()) named += QStringLiteral(".html");
  const auto fault = writeReportFile(windowReport(window, form), named);
  if (!fault) return;
  platform->showBox(captionOf(action),
                    textOf(text::Text::ReportNotSaved)
                        .arg(QDir::toNativeSeparators(QFileInfo(named).absoluteFilePath()),
                             QString::fromUtf8(io::reasonOf(*fault))));
}

void printChosen(AppWindow& window, shell::MainForm& form) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, &window);
  dialog.setWindowTitle(captionOf(window.action(front::Command::PrintReport)));
  if (dialog.exec() != QDialog::Accepted) return;
  paintReport(windowReport(window, form), printer);
}

}  // namespace

void addReportActions(AppWindow& window, shell::MainForm& form) {
  window.addCommand(front::Command::SaveReport, [&window, &form] { saveChosen(window, form); });
  window.addCommand(front::Command::PrintReport, [&window, &form] { printChosen(window, form); });
}

std::string windowReport(AppWindow& window, shell::MainForm& form) {
  return front::reportHtml(form, {window.configurationFile().toStdString(), std::nullopt});
}

void paintReport(const std::string& html, QPagedPaintDevice& device) {
  const std::string_view svg = front::reportSvg(html);
  QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
  const QSize viewBox = renderer.viewBox().size();
  const int width = static_cast<int>(front::kReportPlotWidthMm * kLayoutPxPerMm + 0.5);
  const int height = viewBox.width() > 0 ? width * viewBox.height() / viewBox.width() : 0;
  QImage image(width * kPlotImageScale, height * kPlotImageScale, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // Qt SVG here draws no clip paths: the series are clipped to the outline's rectangle by hand.
    QPainter painter(&image);
    const double scale = viewBox.width() > 0 ? double(image.width()) / viewBox.width() : 1.0;
    const auto place = [&](const char* id) {
      const QRectF r = renderer.boundsOnElement(QString::fromLatin1(id));
      return QRectF(r.topLeft() * scale, r.size() * scale);
    };
    renderer.render(&painter, QStringLiteral("plotBack"), place("plotBack"));
    painter.setClipRect(place("plotFront"));
    renderer.render(&painter, QStringLiteral("plotSeries"), place("plotSeries"));
    painter.setClipping(false);
    renderer.render(&painter, QStringLiteral("plotFront"), place("plotFront"));
  }
  QTextDocument document;
  document.setDocumentMargin(0);
  // Laid out on the printable part of an A4 page at 96 pixels per inch, as a browser prints it;
  // print() then scales that page to the device's.
  document.setPageSize(
      QSizeF((210 - 2 * kMarginXMm) * kLayoutPxPerMm, (297 - 2 * kMarginYMm) * kLayoutPxPerMm));
  document.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kPlotImage)), image);
  document.setHtml(QString::fromStdString(front::reportWithImage(html, kPlotImage, width, height)));
  device.setPageSize(QPageSize(QPageSize::A4));
  device.setPageMargins(QMarginsF(kMarginXMm, kMarginYMm, kMarginXMm, kMarginYMm),
                        QPageLayout::Millimeter);
  document.print(&device);
}

QByteArray reportPdf(const std::string& html) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("ledcalc"));
    writer.setResolution(300);
    paintReport(html, writer);
  }
  return bytes;
}

std::optional<io::WriteFault> writeReportFile(const std::string& html, const QString& path) {
  if (!isPdf(path)) return io::writeFile(io::pathBytes(path), html);
  const QByteArray pdf = reportPdf(html);
  return io::writeFile(io::pathBytes(path), std::string_view(pdf.constData(), pdf.size()));
}

}  // namespace ledcalc::gui
