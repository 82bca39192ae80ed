// "Сохранить отчёт…" and "Печать отчёта…": the core's design report for the window's state,
// saved as the HTML bytes themselves or, for a name ending in ".pdf", the report's model painted
// as the printed page (its sections in order, headings above their content, the plot drawn from
// its steps, scaled down to one A4 page when it would run over); printed through Qt's print
// dialog the same way.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "front/report.h"
#include "io/file_writer.h"
#include "shell/main_form.h"

class QPagedPaintDevice;

namespace ledcalc::gui {

class AppWindow;

// Makes both items from the command table.
void addReportActions(AppWindow& window, shell::MainForm& form);

// The report's model and its bytes, naming the window's open configuration file.
front::ReportModel windowReportModel(AppWindow& window, shell::MainForm& form);
std::string windowReport(AppWindow& window, shell::MainForm& form);

// The report on one A4 page of device, within the print style sheet's margins.
void paintReport(const front::ReportModel& model, QPagedPaintDevice& device);
QByteArray reportPdf(const front::ReportModel& model);

// HTML, or PDF for a name ending in ".pdf" (any case), through the one file writer; the fault
// when nothing was written.
std::optional<io::WriteFault> writeReportFile(const front::ReportModel& model, const QString& path);

}  // namespace ledcalc::gui
