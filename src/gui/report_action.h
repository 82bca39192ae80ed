// "Сохранить отчёт…" and "Печать отчёта…": the core's design report for the window's state,
// saved as the HTML bytes themselves or, for a name ending in ".pdf", laid out by Qt's rich text
// into a PDF page; printed through Qt's print dialog the same way.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "io/file_writer.h"
#include "shell/main_form.h"

class QPagedPaintDevice;

namespace ledcalc::gui {

class AppWindow;

// Makes both items from the command table.
void addReportActions(AppWindow& window, shell::MainForm& form);

// The report's bytes, naming the window's open configuration file.
std::string windowReport(AppWindow& window, shell::MainForm& form);

// The report laid out on device's pages: the text through Qt's rich text, the plot drawn from the
// report's own SVG.
void paintReport(const std::string& html, QPagedPaintDevice& device);
QByteArray reportPdf(const std::string& html);

// HTML, or PDF for a name ending in ".pdf" (any case), through the one file writer; the fault
// when nothing was written.
std::optional<io::WriteFault> writeReportFile(const std::string& html, const QString& path);

}  // namespace ledcalc::gui
