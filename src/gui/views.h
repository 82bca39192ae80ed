// One widget per control kind, each bound to its model: the model's viewChanged redraws the
// widget, and the user's input goes back through the model's user methods. A view must be
// destroyed before its model.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/controls.h"
#include "shell/plot.h"

class QPainter;

namespace ledcalc::gui {

// A colour of the shared palette (or a drawing step) as Qt holds it.
constexpr QColor qtColour(const shell::Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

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

  // Called after the field shows a new text from its model (computed, opened or typed), for
  // widgets outside the client area that follow it; Qt's own signals are held back then.
  std::function<void()> textShown;

 private:
  void userEdit(const QString& text);
  void refresh();
  void showText(const QString& text);
  shell::FieldControl& model_;
  // The model's text as last read, and as the widget shows it.
  std::string modelBytes_;
  QString modelText_;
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

// Handling one input of the user: a recalculation runs inside and changes the source text's model
// a dozen times (cleared, then refilled line by line) and the plot's some thirty times. While a
// scope is open those views only note that their model changed; when the outermost scope ends,
// or control reaches the event loop first, they show the end result once, repainting only what
// differs. Outside every scope each change shows at once, so what a widget holds is always its
// model's when its reader looks.
class InputScope {
 public:
  InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;
  ~InputScope();
  static bool open();
};

// A view that holds back its model's changes while an InputScope is open and shows them once.
class DeferredView {
 public:
  DeferredView(const DeferredView&) = delete;
  DeferredView& operator=(const DeferredView&) = delete;

  // Shows the model's changes if some are still held back.
  void showPending();

 protected:
  explicit DeferredView(QObject& owner) : owner_(owner) {}
  ~DeferredView();
  // Holds a change back until the outermost scope ends or control reaches the event loop.
  void holdBack();

 private:
  virtual void showHeldBack() = 0;
  QObject& owner_;
  bool pending_ = false;
  bool flushPosted_ = false;
};

class MemoView : public QPlainTextEdit, public DeferredView {
 public:
  MemoView(shell::MemoControl& model, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void userEdit();
  void refresh();
  void showHeldBack() override { showModelText(); }
  void showModelText();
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
  // The style's own focus mark on a button is too faint to see; a dotted ring inside the face
  // shows where the keyboard is, as the fields' coloured frame does.
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  shell::ButtonControl& model_;
  ModelBinding binding_;
};

// Paints the drawing steps the plot model decides on.
// What painting the plot's steps takes besides the steps: the label font, the control's size
// (the fill's extent) and the face a fill of the button face gets.
struct PlotPaint {
  QFont labelFont;
  QSize size;
  QColor buttonFace;
};
// The plot's steps into p in the control's pixels, as the widget paints them (a PDF page too);
// a series step that touches nothing of region is left out.
void paintPlotSteps(QPainter& p, std::span<const shell::DrawStep> steps, const PlotPaint& paint,
                    const QRegion& region);

class PlotWidget : public QWidget, public DeferredView {
 public:
  PlotWidget(shell::PlotControl& model, QWidget* parent);

  // The whole plot as paintEvent draws it, step by step into any painter (a vector file too).
  void paintWhole(QPainter& p);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void refresh();
  void showHeldBack() override;
  std::vector<shell::DrawStep> steps(const QFont& labelFont);
  void paintSteps(QPainter& p, std::span<const shell::DrawStep> steps, const QFont& labelFont,
                  const QRegion& region) const;
  shell::PlotControl& model_;
  std::unordered_map<std::string, int> labelWidths_;
  // The drawing as last asked to be repainted, for the next change to compare with; empty when
  // the whole plot was asked to be repainted.
  std::vector<shell::DrawStep> requested_;
  QPixmap background_;
  std::vector<shell::DrawStep> backgroundSteps_;
  QColor backgroundFace_;
  ModelBinding binding_;
};

// The view for any control, as a child of parent named after the control.
QWidget* createView(shell::Control& control, QWidget* parent);

// Gives each view among parent's children what a screen reader is told about its control, in the
// language read now: its name from front/accessible, and the plot the role of a picture.
void nameForScreenReaders(QWidget& parent);

}  // namespace ledcalc::gui
