// "Правка → Заполнить пороги…" and "Правка → Подобрать делитель…": a threshold rule and its two
// numbers, or a resistor series and the search's limits, typed in; a preview of the twelve values
// and their warnings, or the five best pairs, shown; the thresholds or the chosen pair written
// into the form's fields as edits when the user says so.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "design/divider_search.h"
#include "design/series.h"
#include "front/design_dialogs.h"
#include "shell/main_form.h"

class QAction;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace ledcalc::gui {

class AppWindow;

class ThresholdFillDialog : public QDialog {
 public:
  explicit ThresholdFillDialog(shell::MainForm& form, QWidget* parent = nullptr);

  QComboBox* rule() const { return rule_; }
  QLineEdit* first() const { return first_; }
  QLineEdit* second() const { return second_; }
  QTableWidget* preview() const { return preview_; }
  QListWidget* warnings() const { return warnings_; }
  QLabel* problem() const { return problem_; }
  QPushButton* okButton() const;

  // The preview from the rule and numbers as they are now.
  void refresh();

 private:
  void apply();

  shell::MainForm& form_;
  QComboBox* rule_ = nullptr;
  QLabel* firstLabel_ = nullptr;
  QLabel* secondLabel_ = nullptr;
  QLineEdit* first_ = nullptr;
  QLineEdit* second_ = nullptr;
  QTableWidget* preview_ = nullptr;
  QListWidget* warnings_ = nullptr;
  QLabel* problem_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

class DividerDialog : public QDialog {
 public:
  explicit DividerDialog(shell::MainForm& form, QWidget* parent = nullptr);

  QComboBox* series() const { return series_; }
  QLineEdit* uTop() const { return uTop_; }
  QLineEdit* headroom() const { return headroom_; }
  QLineEdit* rMin() const { return rMin_; }
  QLineEdit* rMax() const { return rMax_; }
  QTableWidget* pairs() const { return pairs_; }
  QLabel* problem() const { return problem_; }
  QPushButton* applyButton() const { return apply_; }

  // The pairs from the series and limits as they are now.
  void refresh();

 private:
  front::DividerFields fields() const;
  void apply();

  shell::MainForm& form_;
  QComboBox* series_ = nullptr;
  QLineEdit *uTop_ = nullptr, *headroom_ = nullptr, *rMin_ = nullptr, *rMax_ = nullptr;
  QTableWidget* pairs_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* apply_ = nullptr;
  std::vector<design::DividerChoice> choices_;
};

// Puts both items into the frame's "Правка" menu, in their places of the command table.
void addDesignActions(AppWindow& window, shell::MainForm& form);

}  // namespace ledcalc::gui
