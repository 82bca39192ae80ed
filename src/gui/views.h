// One widget per control kind, each bound to its model: the model's viewChanged redraws the
// widget, and the user's input goes back through the model's user methods. A view must be
// destroyed before its model.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "shell/controls.h"
#include "shell/plot.h"

namespace ledcalc::gui {

// Holds a model's redraw hook for the life of its view.
class ModelBinding {
 public:
  ModelBinding(shell::Control& model, std::function<void()> redraw);
  ModelBinding(const ModelBinding&) = delete;
  ModelBinding& operator=(const ModelBinding&) = delete;
  ~ModelBinding();

 private:
  shell::Control& model_;
};

class LabelView : public QLabel {
 public:
  LabelView(shell::LabelControl& model, QWidget* parent);

 private:
  void refresh();
  shell::LabelControl& model_;
  ModelBinding binding_;
};

class FieldView : public QLineEdit {
 public:
  FieldView(shell::FieldControl& model, QWidget* parent);

  // Shown at the field when a real-number field refuses a decimal comma.
  static QString commaRefusedHint();

 private:
  void userEdit(const QString& text);
  void refresh();
  shell::FieldControl& model_;
  bool inUserEdit_ = false;
  ModelBinding binding_;
};

class PictureView : public QLabel {
 public:
  PictureView(shell::PictureControl& model, QWidget* parent);

 private:
  void refresh();
  shell::PictureControl& model_;
  ModelBinding binding_;
};

class FrameView : public QWidget {
 public:
  FrameView(shell::FrameControl& model, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void refresh();
  shell::FrameControl& model_;
  ModelBinding binding_;
};

class ComboView : public QComboBox {
 public:
  ComboView(shell::ComboControl& model, QWidget* parent);

 protected:
  // A wheel turned over the list while it is not being worked with scrolls past it.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void refresh();
  shell::ComboControl& model_;
  ModelBinding binding_;
};

class MemoView : public QPlainTextEdit {
 public:
  MemoView(shell::MemoControl& model, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void userEdit();
  void refresh();
  shell::MemoControl& model_;
  bool inUserEdit_ = false;
  ModelBinding binding_;
};

class ButtonView : public QPushButton {
 public:
  ButtonView(shell::ButtonControl& model, QWidget* parent);

 protected:
  // Enter presses a focused button, as Space does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh();
  shell::ButtonControl& model_;
  ModelBinding binding_;
};

// Paints the drawing steps the plot model decides on.
class PlotWidget : public QWidget {
 public:
  PlotWidget(shell::PlotControl& model, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void refresh();
  shell::PlotControl& model_;
  ModelBinding binding_;
};

// The view for any control, as a child of parent named after the control.
QWidget* createView(shell::Control& control, QWidget* parent);

}  // namespace ledcalc::gui
