// The table of what a firmware file's EEPROM holds beside what the window has (or will write) in;
// whether the user goes ahead (Применить, Записать) or cancels out. The rows and their texts
// come from shell::compareWithFile; this only shows them.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "shell/firmware_import.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ledcalc::gui {

// What the dialog shows and asks.
struct ComparisonRequest {
  QString caption;
  QString intro;  // the line above the table: what the file is, and any warning
  shell::Columns columns = shell::kImportColumns;
  shell::Comparison comparison;
  QString acceptText;  // the button that goes ahead
};

class ComparisonDialog : public QDialog {
 public:
  explicit ComparisonDialog(const ComparisonRequest& request, QWidget* parent = nullptr);

  QLabel* intro() const { return intro_; }
  // The design's warnings, one a line, above the table; hidden when there are none.
  QLabel* warnings() const { return warnings_; }
  // Shows kNoChangeText when the file already holds the bytes; hidden otherwise.
  QLabel* noChange() const { return noChange_; }
  QTableWidget* table() const { return table_; }
  QPushButton* acceptButton() const { return accept_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QLabel* intro_ = nullptr;
  QLabel* warnings_ = nullptr;
  QLabel* noChange_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace ledcalc::gui
