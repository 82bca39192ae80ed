// The calculator's window: a fixed-size widget holding one view per control of the main scheme,
// stacked in creation order. Standing alone it shows itself when the scheme's start asks for it;
// made with a parent it is that parent's client area and the parent shows itself.
#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>
#include <string_view>

#include "shell/main_form.h"

namespace ledcalc::gui {

// The window's title: the scheme's caption, without the blank that would end it when no web
// address follows.
QString windowTitleFor(const shell::WindowModel& window);

// The window's colours whatever the desktop theme: the picture, the plot and the red frames are
// drawn in fixed light colours, so everything around them is light too.
QPalette lightPalette();

// Moves a top-level frame holding the client area where the model places it on its screen:
// centred, and kept inside the screen's available area.
void placeOnScreen(QWidget& frame, shell::WindowModel& model);

class ClientArea : public QWidget {
 public:
  explicit ClientArea(shell::MainForm& form, QWidget* parent = nullptr);
  ~ClientArea() override;

  // The view of a control, by the control's name.
  QWidget* view(std::string_view name) const;

 private:
  void showCentred();
  void setTabOrderAsOnScreen();

  shell::MainForm& form_;
};

}  // namespace ledcalc::gui
