// The plot widget's own painting in; an image for the clipboard, or the bytes of a PNG or SVG
// file at the widget's on-screen size, out. Saving goes through the one file writer, so a failed
// save leaves no partial file.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

#include "io/file_writer.h"

namespace ledcalc::gui {

class PlotWidget;

enum class PlotFormat { Png, Svg };

// The save dialog's name filters, PNG first.
QString plotImageFilter();

// SVG for a name ending in ".svg" (any case), PNG for every other.
PlotFormat plotFormatOf(const QString& path);

// The widget as it shows on the screen.
QImage plotImage(PlotWidget& plot);
QByteArray plotFileBytes(PlotWidget& plot, PlotFormat format);

// Writes the plot to path in the format its name gives; the fault when nothing was written.
std::optional<io::WriteFault> writePlotFile(PlotWidget& plot, const QString& path);

}  // namespace ledcalc::gui
