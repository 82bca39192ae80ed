// The panel beside the client area, laid out from the core's view-model (front/tolerance_panel):
// the four tolerances typed in, each LED's code with its nominal, lowest and highest switching
// voltage, and the warnings. In: the form and the typed settings; out: the typed settings handed
// to the core, which takes or refuses them.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "design/settings.h"
#include "shell/main_form.h"

class QFormLayout;
class QListWidget;
class QLineEdit;
class QTableWidget;

namespace ledcalc::gui {

class TolerancePanel : public QWidget {
 public:
  explicit TolerancePanel(shell::MainForm& form, QWidget* parent = nullptr);

  // Asks for one refresh once control returns to the event loop: a keystroke changes twelve codes,
  // and the panel is drawn once after them.
  void scheduleRefresh();
  // The table and the warnings from the form as it is now.
  void refresh();
  // The four fields from the form's tolerances, as after opening a configuration.
  void showSettings();
  // The name a screen reader reads, the labels and headings in the language in force, then the
  // rest as refresh() shows it.
  void relabel();

  QLineEdit* settingField(design::Setting s) const;
  QTableWidget* table() const { return table_; }
  QListWidget* warnings() const { return warnings_; }

  // After a typed tolerance is taken into the form.
  std::function<void()> onSettingsChanged;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void edited(design::Setting s, const QString& text);

  shell::MainForm& form_;
  QFormLayout* settings_ = nullptr;
  std::array<QLineEdit*, design::kSettings.size()> fields_{};
  QTableWidget* table_ = nullptr;
  QListWidget* warnings_ = nullptr;
  bool refreshPending_ = false;
};

}  // namespace ledcalc::gui
