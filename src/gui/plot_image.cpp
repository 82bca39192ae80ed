#include "gui/plot_image.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>
#include <string_view>

#include "gui/qt_platform.h"
#include "gui/views.h"
#include "io/file_name.h"

namespace ledcalc::gui {

QString plotImageFilter() {
  return nameFilter({{text::Text::FileKindPng, QStringLiteral("*.png")},
                     {text::Text::FileKindSvg, QStringLiteral("*.svg")}});
}

PlotFormat plotFormatOf(const QString& path) {
  return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0
             ? PlotFormat::Svg
             : PlotFormat::Png;
}

QImage plotImage(PlotWidget& plot) {
  // What the screen shows: held-back changes first, then the widget's own paintEvent.
  plot.showPending();
  return plot.grab().toImage();
}

QByteArray plotFileBytes(PlotWidget& plot, PlotFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PlotFormat::Png) {
    plotImage(plot).save(&buffer, "PNG");
    return bytes;
  }
  plot.showPending();
  // Drawn step by step, so lines and labels stay lines and text in the file.
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(plot.size());
  // Its width and height in millimetres are then what a browser shows as the widget's pixels.
  svg.setResolution(96);
  svg.setViewBox(QRect(QPoint(0, 0), plot.size()));
  svg.setTitle(QStringLiteral("ledcalc"));
  {
    QPainter painter(&svg);
    plot.paintWhole(painter);
  }
  return bytes;
}

std::optional<io::WriteFault> writePlotFile(PlotWidget& plot, const QString& path) {
  const QByteArray bytes = plotFileBytes(plot, plotFormatOf(path));
  return io::writeFile(io::pathBytes(path), std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace ledcalc::gui
