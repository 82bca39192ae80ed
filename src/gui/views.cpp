#include "gui/views.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "gui/core/codec.h"
#include "gui/fonts.h"
#include "gui/tooltips.h"

namespace ledcalc::gui {

namespace {

constexpr QColor kFrameRed(255, 0, 0);
constexpr int kComboVisibleItems = 6;
constexpr int kMemoMargin = 2;
// Wide enough for a drawn arrow, narrow enough that "12 msec" fits beside it in 65 pixels.
constexpr int kComboArrowWidth = 11;
// Space left of the item text, inside the border.
constexpr int kComboTextIndent = 2;

// The application's style with a narrower drop-down arrow and a smaller indent, for the
// 65-pixel filter list.
class NarrowArrowStyle : public QProxyStyle {
 public:
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
      return r;
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    if (arrow.width() <= kComboArrowWidth) return r;
    const int arrowLeft = arrow.right() + 1 - kComboArrowWidth;
    if (sub == SC_ComboBoxArrow)
      return QRect(arrowLeft, arrow.top(), kComboArrowWidth, arrow.height());
    if (r.right() >= arrow.left() - 1) r.setRight(arrowLeft - 1);
    r.setLeft(std::min(r.left(), option->rect.left() + kComboTextIndent));
    return r;
  }
};

void placeAsModel(QWidget& w, const shell::Control& model) {
  const shell::Rect r = model.rect();
  w.setGeometry(r.left, r.top, r.width, r.height);
  w.setVisible(model.visible());
}

void setUp(QWidget& w, const shell::Control& model) {
  w.setObjectName(QString::fromStdString(model.name()));
  w.setFont(fontFor(model.font()));
  const QString tip = toolTipFor(model.name());
  if (!tip.isEmpty()) w.setToolTip(tip);
}

QColor buttonFace(const QWidget& w) {
  return w.palette().color(QPalette::Button);
}

QColor colourOf(const shell::Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

// The drawing steps name rectangles by their corners, right and bottom edges excluded.
QRect cornerRect(const shell::DrawStep& s) {
  return QRect(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1);
}

}  // namespace

ModelBinding::ModelBinding(shell::Control& model, std::function<void()> redraw) : model_(model) {
  model_.viewChanged = std::move(redraw);
}

ModelBinding::~ModelBinding() {
  model_.viewChanged = nullptr;
}

LabelView::LabelView(shell::LabelControl& model, QWidget* parent)
    : QLabel(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFrameShape(QFrame::NoFrame);
  setMargin(0);
  setIndent(0);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, buttonFace(*this));
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setText(fromCp1251(model.text()));
  const QFontMetrics metrics(font());
  model_.sizeToText(metrics.horizontalAdvance(text()), metrics.height());
  refresh();
}

void LabelView::refresh() {
  const QString want = fromCp1251(model_.text());
  if (text() != want) setText(want);
  placeAsModel(*this, model_);
}

FieldView::FieldView(shell::FieldControl& model, QWidget* parent)
    : QLineEdit(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  setFrame(true);
  setReadOnly(model.readOnly());
  // A result field is reached by the mouse, not by Tab, so what is selected in it is what Ctrl+C
  // copies.
  setFocusPolicy(model.readOnly() ? Qt::ClickFocus : Qt::StrongFocus);
  // Read-only fields look like the others: the normal field colours in every state.
  QPalette pal = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, pal.color(QPalette::Active, QPalette::Base));
    pal.setColor(group, QPalette::Text, Qt::black);
  }
  setPalette(pal);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) { userEdit(t); });
  {
    const QSignalBlocker quiet(this);
    setText(fromCp1251(model.text()));
  }
  setCursorPosition(model.caret());
  placeAsModel(*this, model_);
}

QString FieldView::commaRefusedHint() {
  return QString::fromUtf8("Дробная часть вводится через точку: 1.5");
}

void FieldView::userEdit(const QString& text) {
  inUserEdit_ = true;
  model_.edit(toCp1251(text).bytes, cursorPosition());
  refresh();
  inUserEdit_ = false;
  const QString shown = this->text();
  if (shown == text) return;
  if (text.isEmpty()) {
    // The "0" that stands in for an emptied field is selected, the caret at its start where the
    // model keeps it, so the next key replaces it instead of going in front of it.
    const int length = static_cast<int>(shown.size());
    setSelection(length, -length);
  } else if (model_.fieldKind() == shell::FieldControl::Kind::Real &&
             text.contains(QLatin1Char(','))) {
    // The text was put back: say why, where the user is looking.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), commaRefusedHint(), this);
  }
}

void FieldView::refresh() {
  const QString want = fromCp1251(model_.text());
  if (text() != want) {
    const QSignalBlocker quiet(this);
    setText(want);
    setCursorPosition(model_.caret());
  } else if (inUserEdit_ && cursorPosition() != model_.caret()) {
    setCursorPosition(model_.caret());
  }
  placeAsModel(*this, model_);
}

PictureView::PictureView(shell::PictureControl& model, QWidget* parent)
    : QLabel(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setFrameShape(QFrame::NoFrame);
  setMargin(0);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setScaledContents(false);
  setPixmap(QPixmap(QStringLiteral(":/") + QString::fromStdString(model.resource()) + ".png"));
  refresh();
}

void PictureView::refresh() {
  placeAsModel(*this, model_);
}

FrameView::FrameView(shell::FrameControl& model, QWidget* parent)
    : QWidget(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  refresh();
}

void FrameView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kFrameRed);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FrameView::refresh() {
  placeAsModel(*this, model_);
}

ComboView::ComboView(shell::ComboControl& model, QWidget* parent)
    : QComboBox(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setEditable(false);
  setMaxVisibleItems(kComboVisibleItems);
  // Not WheelFocus: scrolling over the list neither focuses nor changes it.
  setFocusPolicy(Qt::StrongFocus);
  auto* narrow = new NarrowArrowStyle;
  narrow->setParent(this);
  setStyle(narrow);
  {
    const QSignalBlocker quiet(this);
    for (const auto& item : model.items()) addItem(fromCp1251(item));
  }
  connect(this, &QComboBox::activated, this, [this](int i) { model_.select(i); });
  refresh();
}

void ComboView::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

void ComboView::refresh() {
  if (currentIndex() != model_.selected()) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(model_.selected());
  }
  placeAsModel(*this, model_);
}

MemoView::MemoView(shell::MemoControl& model, QWidget* parent)
    : QPlainTextEdit(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  document()->setDocumentMargin(kMemoMargin);
  QPalette pal = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Base, Qt::white);
    pal.setColor(group, QPalette::Text, Qt::black);
  }
  setPalette(pal);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { userEdit(); });
  refresh();
}

bool MemoView::event(QEvent* event) {
  const bool handled = QPlainTextEdit::event(event);
  if (event->type() == QEvent::Paint) {
    // The frame as a field draws it, so focus shows here as it does there. The text area covers
    // the inside; only the border ring is seen.
    QPainter p(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = frameWidth();
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (hasFocus()) frame.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
  }
  return handled;
}

void MemoView::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  update();
}

void MemoView::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  update();
}

void MemoView::userEdit() {
  const Cp1251Text encoded = toCp1251(newlinesToCrlf(toPlainText()));
  inUserEdit_ = true;
  model_.edit(encoded.bytes, !encoded.lossless);
  inUserEdit_ = false;
}

void MemoView::refresh() {
  placeAsModel(*this, model_);
  // The widget keeps what the user typed, including characters the model could not hold.
  if (inUserEdit_) return;
  const Cp1251Text shown = toCp1251(newlinesToCrlf(toPlainText()));
  const std::string& want = model_.text();
  if (shown.bytes == want) return;
  const QSignalBlocker quiet(this);
  // The source text grows a line at a time during a recalculation; laying out only the new
  // line instead of the whole text again keeps a keystroke's repaint cheap. What the widget
  // then holds equals what setPlainText would give, with the same cursor and no undo history.
  const std::string& have = shown.bytes;
  if (shown.lossless && !have.empty() && want.size() > have.size() && want.starts_with(have) &&
      !have.ends_with('\r') && want[have.size()] != '\n') {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(crlfToNewlines(fromCp1251(std::string_view(want).substr(have.size()))));
    document()->clearUndoRedoStacks();
    return;
  }
  setPlainText(crlfToNewlines(fromCp1251(want)));
}

ButtonView::ButtonView(shell::ButtonControl& model, QWidget* parent)
    : QPushButton(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setText(fromCp1251(model.caption()));
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] { model_.click(); });
  refresh();
}

void ButtonView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // One press, one click: holding the key does not repeat it.
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void ButtonView::refresh() {
  placeAsModel(*this, model_);
}

PlotWidget::PlotWidget(shell::PlotControl& model, QWidget* parent)
    : QWidget(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setFocusPolicy(Qt::NoFocus);
  refresh();
}

void PlotWidget::refresh() {
  placeAsModel(*this, model_);
  update();
}

void PlotWidget::paintEvent(QPaintEvent*) {
  const QFont labelFont = plotLabelFont();
  const QFontMetrics metrics(labelFont);
  const auto steps = model_.draw(
      [&](const std::string& text) { return metrics.horizontalAdvance(fromCp1251(text)); },
      metrics.height());

  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setFont(labelFont);
  // Wide enough for any label; the anchor decides where the text sits inside it.
  constexpr int kRoom = 1000;
  for (const auto& s : steps) {
    switch (s.op) {
      case shell::DrawStep::Op::Fill:
        p.fillRect(rect(), s.useButtonFace ? buttonFace(*this) : colourOf(s.colour));
        break;
      case shell::DrawStep::Op::GridLine: {
        QPen pen(colourOf(s.colour), 1, Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
        break;
      }
      case shell::DrawStep::Op::Label: {
        p.setPen(colourOf(s.colour));
        const QString text = fromCp1251(s.text);
        switch (s.align) {
          case shell::DrawStep::Align::TopLeft:
            p.drawText(QRect(s.x1, s.y1, kRoom, kRoom), Qt::AlignLeft | Qt::AlignTop, text);
            break;
          case shell::DrawStep::Align::TopCentre:
            p.drawText(QRect(s.x1 - kRoom / 2, s.y1, kRoom, kRoom), Qt::AlignHCenter | Qt::AlignTop,
                       text);
            break;
          case shell::DrawStep::Align::RightMiddle:
            p.drawText(QRect(s.x1 - kRoom, s.y1 - kRoom / 2, kRoom, kRoom),
                       Qt::AlignRight | Qt::AlignVCenter, text);
            break;
        }
        break;
      }
      case shell::DrawStep::Op::ClipOn:
        p.setClipRect(cornerRect(s));
        break;
      case shell::DrawStep::Op::ClipOff:
        p.setClipping(false);
        break;
      case shell::DrawStep::Op::Segment:
        p.setPen(QPen(colourOf(s.colour), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
        break;
      case shell::DrawStep::Op::Dot:
        p.setPen(QPen(colourOf(s.colour), 1));
        p.setBrush(colourOf(s.colour));
        p.drawEllipse(cornerRect(s).adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        break;
      case shell::DrawStep::Op::Outline:
        p.setPen(QPen(colourOf(s.colour), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cornerRect(s).adjusted(0, 0, -1, -1));
        break;
    }
  }
}

QWidget* createView(shell::Control& control, QWidget* parent) {
  using K = shell::ControlKind;
  switch (control.kind()) {
    case K::Label:
      return new LabelView(static_cast<shell::LabelControl&>(control), parent);
    case K::Field:
      return new FieldView(static_cast<shell::FieldControl&>(control), parent);
    case K::Picture:
      return new PictureView(static_cast<shell::PictureControl&>(control), parent);
    case K::Frame:
      return new FrameView(static_cast<shell::FrameControl&>(control), parent);
    case K::Combo:
      return new ComboView(static_cast<shell::ComboControl&>(control), parent);
    case K::Memo:
      return new MemoView(static_cast<shell::MemoControl&>(control), parent);
    case K::Plot:
      return new PlotWidget(static_cast<shell::PlotControl&>(control), parent);
    case K::Button:
      return new ButtonView(static_cast<shell::ButtonControl&>(control), parent);
  }
  return nullptr;
}

}  // namespace ledcalc::gui
