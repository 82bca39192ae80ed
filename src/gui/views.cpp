#include "gui/views.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <span>

#include "front/accessible.h"
#include "front/tooltips.h"
#include "gui/fonts.h"
#include "io/codec.h"
#include "shell/control_table.h"

namespace ledcalc::gui {

using io::Cp1251Text;
using io::crlfToNewlines;
using io::fromCp1251;
using io::newlinesToCrlf;
using io::toCp1251;

namespace {

constexpr QColor kFrameRed = qtColour(shell::palette::kFrameRed);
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
  const std::string tip = front::fixedTip(model.name());
  if (!tip.empty()) w.setToolTip(fromCp1251(tip));
}

QColor buttonFace(const QWidget& w) {
  return w.palette().color(QPalette::Button);
}

// The drawing steps name rectangles by their corners, right and bottom edges excluded.
QRect cornerRect(const shell::DrawStep& s) {
  return QRect(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1);
}

// Every pixel a series step can touch, with room to spare for the pen's width and round caps; a
// null rectangle for the other steps, which are taken to reach everywhere.
QRect reach(const shell::DrawStep& s) {
  switch (s.op) {
    case shell::DrawStep::Op::Segment: {
      const int room = s.width + 2;
      return QRect(QPoint(std::min(s.x1, s.x2), std::min(s.y1, s.y2)),
                   QPoint(std::max(s.x1, s.x2), std::max(s.y1, s.y2)))
          .adjusted(-room, -room, room, room);
    }
    case shell::DrawStep::Op::Dot:
      return cornerRect(s).adjusted(-3, -3, 3, 3);
    default:
      return {};
  }
}

int inputScopeDepth = 0;

// Views whose model changed while an input scope was open.
std::vector<DeferredView*>& pendingViews() {
  static std::vector<DeferredView*> views;
  return views;
}

// The document's raw text separates its paragraphs with U+2029.
QString paragraphsToNewlines(QString text) {
  return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// How many characters two texts have in common at their start and, after that, at their end.
struct CommonEnds {
  qsizetype head = 0;
  qsizetype tail = 0;
};
CommonEnds commonEnds(QStringView a, QStringView b) {
  const qsizetype common = std::min(a.size(), b.size());
  CommonEnds e;
  while (e.head < common && a[e.head] == b[e.head]) ++e.head;
  while (e.tail < common - e.head && a[a.size() - 1 - e.tail] == b[b.size() - 1 - e.tail]) ++e.tail;
  return e;
}

// Replaces the count characters at position at with text, as one change of the document's
// layout. The plain-text layout lays out and repaints only the block of a change when it ends
// inside that block, counting the removed and the added characters together from the change's
// start; a change that reaches past the block clears the layout of every block after it and
// repaints the whole text. So where the characters after the change are too few, the old ones go
// first, a few at a time from their end, and the new ones are then inserted.
void replaceInBlock(QTextDocument& document, qsizetype at, qsizetype count, const QString& text,
                    qsizetype charsAfter) {
  QTextCursor change(&document);
  if (count > charsAfter + 1) {
    for (qsizetype left = count; left > 0;) {
      const qsizetype chunk = std::min(left, charsAfter + 1);
      left -= chunk;
      change.setPosition(static_cast<int>(at + left));
      change.setPosition(static_cast<int>(at + left + chunk), QTextCursor::KeepAnchor);
      change.removeSelectedText();
    }
    count = 0;
  }
  change.setPosition(static_cast<int>(at));
  change.setPosition(static_cast<int>(at + count), QTextCursor::KeepAnchor);
  change.insertText(text);
}

// Turns the document's line starting at position at from have into wanted. Lines of equal length
// (numbers recalculated) change a stretch at a time: a stretch takes in the next differing
// characters as long as it stays a change inside the line (see replaceInBlock), since each
// change lays the line out again.
void replaceLine(QTextDocument& document, qsizetype at, QStringView have, QStringView wanted) {
  if (have == wanted) return;
  if (have.size() == wanted.size()) {
    const qsizetype size = have.size();
    const auto differsFrom = [&](qsizetype i) {
      while (i < size && have[i] == wanted[i]) ++i;
      return i;
    };
    const auto sameFrom = [&](qsizetype i) {
      while (i < size && have[i] != wanted[i]) ++i;
      return i;
    };
    for (qsizetype start = differsFrom(0); start < size;) {
      qsizetype end = sameFrom(start);
      for (qsizetype next = differsFrom(end); next < size;) {
        const qsizetype nextEnd = sameFrom(next);
        if (nextEnd - start > size - nextEnd + 1) break;
        end = nextEnd;
        next = differsFrom(end);
      }
      replaceInBlock(document, at + start, end - start,
                     wanted.sliced(start, end - start).toString(), size - end);
      start = differsFrom(end);
    }
    return;
  }
  const auto [head, tail] = commonEnds(have, wanted);
  replaceInBlock(document, at + head, have.size() - head - tail,
                 wanted.sliced(head, wanted.size() - head - tail).toString(), tail);
}

}  // namespace

InputScope::InputScope() {
  ++inputScopeDepth;
}

InputScope::~InputScope() {
  if (--inputScopeDepth > 0) return;
  // Showing a text runs no recalculation, but a view may go away on the way.
  while (!pendingViews().empty()) pendingViews().front()->showPending();
}

bool InputScope::open() {
  return inputScopeDepth > 0;
}

DeferredView::~DeferredView() {
  std::erase(pendingViews(), this);
}

void DeferredView::holdBack() {
  if (!pending_) {
    pending_ = true;
    pendingViews().push_back(this);
  }
  // A box shown in the middle of a recalculation runs its own event loop: the change is due there.
  if (!flushPosted_) {
    flushPosted_ = true;
    QMetaObject::invokeMethod(
        &owner_,
        [this] {
          flushPosted_ = false;
          showPending();
        },
        Qt::QueuedConnection);
  }
}

void DeferredView::showPending() {
  if (!pending_) return;
  std::erase(pendingViews(), this);
  pending_ = false;
  showHeldBack();
}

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
  if (text() != want) {
    // Another caption (the language changed): sized to it as when the label was made; the model
    // calls back here with text and size agreeing.
    setText(want);
    const QFontMetrics metrics(font());
    model_.sizeToText(metrics.horizontalAdvance(want), metrics.height());
    return;
  }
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

void FieldView::userEdit(const QString& text) {
  const InputScope scope;
  inUserEdit_ = true;
  const std::string typed = toCp1251(text).bytes;
  model_.edit(typed, cursorPosition());
  refresh();
  inUserEdit_ = false;
  if (text.isEmpty() && !this->text().isEmpty()) {
    // The "0" that stands in for an emptied field is selected, the caret at its start where the
    // model keeps it, so the next key replaces it instead of going in front of it.
    const int length = static_cast<int>(this->text().size());
    setSelection(length, -length);
  }
}

void FieldView::refresh() {
  // A recalculation refreshes every result field, most of them with the text they already have.
  if (model_.text() != modelBytes_) {
    modelBytes_ = model_.text();
    modelText_ = fromCp1251(modelBytes_);
  }
  const QString& want = modelText_;
  if (text() != want) {
    {
      const QSignalBlocker quiet(this);
      showText(want);
    }
    if (textShown) textShown();
  } else if (inUserEdit_ && cursorPosition() != model_.caret()) {
    setCursorPosition(model_.caret());
  }
  placeAsModel(*this, model_);
}

void FieldView::showText(const QString& text) {
  // A new text changes nothing outside the text area, but QLineEdit asks to repaint the whole
  // widget: its frame, and the window and picture behind its rounded corners. That request is
  // held back and the text area alone is repainted, each of its pixels drawn as a whole repaint
  // would draw it.
  if (!updatesEnabled()) {
    setText(text);
    setCursorPosition(model_.caret());
    return;
  }
  setAttribute(Qt::WA_UpdatesDisabled, true);
  setText(text);
  setCursorPosition(model_.caret());
  setAttribute(Qt::WA_UpdatesDisabled, false);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  update(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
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
  connect(this, &QComboBox::activated, this, [this](int i) {
    const InputScope scope;
    model_.select(i);
  });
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
    : QPlainTextEdit(parent),
      DeferredView(static_cast<QObject&>(*this)),
      model_(model),
      binding_(model, [this] { refresh(); }) {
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
  model_.edit(encoded.bytes, encoded.lossless ? shell::MemoControl::Encoding::Exact
                                              : shell::MemoControl::Encoding::Lossy);
  inUserEdit_ = false;
}

void MemoView::refresh() {
  placeAsModel(*this, model_);
  // The widget keeps what the user typed, including characters the model could not hold.
  if (inUserEdit_) return;
  if (InputScope::open())
    holdBack();
  else
    showModelText();
}

void MemoView::showModelText() {
  const std::string& want = model_.text();
  const QString have = document()->toRawText();
  if (toCp1251(paragraphsToNewlines(have)).bytes == want) return;
  // A recalculation refills the whole text and usually changes a few characters in a line or
  // two of it. While the number of lines stays, only those characters are replaced, so only
  // their lines are laid out and painted again. What the widget then holds equals what
  // setPlainText would give, with the cursor at the start and no undo history.
  QString wanted = crlfToNewlines(fromCp1251(want));
  wanted.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
  const QSignalBlocker quiet(this);
  const QList<QStringView> haveLines = QStringView(have).split(QChar::ParagraphSeparator);
  const QList<QStringView> wantedLines = QStringView(wanted).split(QChar::ParagraphSeparator);
  if (have.isEmpty()) {
    setPlainText(paragraphsToNewlines(wanted));
  } else if (haveLines.size() == wantedLines.size()) {
    qsizetype at = 0;
    for (qsizetype i = 0; i < haveLines.size(); ++i) {
      replaceLine(*document(), at, haveLines[i], wantedLines[i]);
      at += wantedLines[i].size() + 1;
    }
  } else {
    // Lines added or removed (a line added to the text, the text typed over): what lies between
    // the common start and the common end.
    const auto [head, tail] = commonEnds(have, wanted);
    QTextCursor change(document());
    change.setPosition(static_cast<int>(head));
    change.setPosition(static_cast<int>(have.size() - tail), QTextCursor::KeepAnchor);
    change.insertText(wanted.sliced(head, wanted.size() - head - tail));
  }
  document()->clearUndoRedoStacks();
  const QTextCursor cursor = textCursor();
  if (cursor.position() != 0 || cursor.hasSelection()) setTextCursor(QTextCursor(document()));
}

ButtonView::ButtonView(shell::ButtonControl& model, QWidget* parent)
    : QPushButton(parent), model_(model), binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setText(fromCp1251(model.caption()));
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, [this] {
    const InputScope scope;
    model_.click();
  });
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

void ButtonView::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  QPen ring(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
  p.setPen(ring);
  p.drawRect(rect().adjusted(3, 3, -4, -4));
}

void ButtonView::refresh() {
  const QString want = fromCp1251(model_.caption());
  if (text() != want) setText(want);
  placeAsModel(*this, model_);
}

PlotWidget::PlotWidget(shell::PlotControl& model, QWidget* parent)
    : QWidget(parent),
      DeferredView(static_cast<QObject&>(*this)),
      model_(model),
      binding_(model, [this] { refresh(); }) {
  setUp(*this, model);
  setFocusPolicy(Qt::NoFocus);
  refresh();
}

void PlotWidget::refresh() {
  placeAsModel(*this, model_);
  if (InputScope::open()) {
    holdBack();
    return;
  }
  requested_.clear();
  update();
}

std::vector<shell::DrawStep> PlotWidget::steps(const QFont& labelFont) {
  const QFontMetrics metrics(labelFont);
  // The labels repeat from paint to paint; measuring one means shaping it.
  return model_.draw(
      [&](const std::string& text) {
        auto [at, added] = labelWidths_.try_emplace(text, 0);
        if (added) at->second = metrics.horizontalAdvance(fromCp1251(text));
        return at->second;
      },
      metrics.height());
}

void PlotWidget::showHeldBack() {
  // A recalculation draws the series again, usually with a point or two moved: only where the
  // steps that changed lie is repainted, old and new places.
  std::vector<shell::DrawStep> now = steps(plotLabelFont());
  QRegion changed;
  if (now.size() != requested_.size()) {
    changed = rect();
  } else {
    for (std::size_t i = 0; i < now.size() && changed != QRegion(rect()); ++i) {
      if (now[i] == requested_[i]) continue;
      const QRect before = reach(requested_[i]);
      const QRect after = reach(now[i]);
      changed += before.isNull() || after.isNull() ? rect() : before.united(after);
    }
  }
  requested_ = std::move(now);
  if (!changed.isEmpty()) update(changed);
}

void PlotWidget::paintEvent(QPaintEvent* event) {
  const QFont labelFont = plotLabelFont();
  const auto steps = this->steps(labelFont);
  // What comes before the plot area's clip (the fill, the grid and the labels) changes only with
  // the bounds, so it is kept as a picture; the series are drawn over it each time.
  const auto clip = std::find_if(steps.begin(), steps.end(), [](const shell::DrawStep& s) {
    return s.op == shell::DrawStep::Op::ClipOn;
  });
  const std::span<const shell::DrawStep> back(steps.begin(), clip);
  const std::span<const shell::DrawStep> front(clip, steps.end());
  const qreal ratio = devicePixelRatioF();
  const QColor face = buttonFace(*this);
  if (back.empty() || back.front().op != shell::DrawStep::Op::Fill) {
    QPainter p(this);
    paintSteps(p, steps, labelFont, event->region());
    return;
  }
  if (!std::ranges::equal(back, backgroundSteps_) || face != backgroundFace_ ||
      background_.size() != size() * ratio || background_.devicePixelRatio() != ratio) {
    background_ = QPixmap(size() * ratio);
    background_.setDevicePixelRatio(ratio);
    QPainter p(&background_);
    paintSteps(p, back, labelFont, QRegion(rect()));
    backgroundSteps_.assign(back.begin(), back.end());
    backgroundFace_ = face;
  }
  QPainter p(this);
  p.drawPixmap(0, 0, background_);
  paintSteps(p, front, labelFont, event->region());
}

void PlotWidget::paintWhole(QPainter& p) {
  const QFont labelFont = plotLabelFont();
  paintSteps(p, steps(labelFont), labelFont, QRegion(rect()));
}

void PlotWidget::paintSteps(QPainter& p, std::span<const shell::DrawStep> steps,
                            const QFont& labelFont, const QRegion& region) const {
  paintPlotSteps(p, steps, {labelFont, size(), buttonFace(*this)}, region);
}

void paintPlotSteps(QPainter& p, std::span<const shell::DrawStep> steps, const PlotPaint& paint,
                    const QRegion& region) {
  const QFont& labelFont = paint.labelFont;
  const QRect rect(QPoint(0, 0), paint.size);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setFont(labelFont);
  // Wide enough for any label; the anchor decides where the text sits inside it.
  constexpr int kRoom = 1000;
  for (const auto& s : steps) {
    // A series step that touches nothing to be repainted is left out: stroking is the cost.
    if (const QRect r = reach(s); !r.isNull() && !region.intersects(r)) continue;
    switch (s.op) {
      case shell::DrawStep::Op::Fill:
        p.fillRect(rect, s.useButtonFace ? paint.buttonFace : qtColour(s.colour));
        break;
      case shell::DrawStep::Op::GridLine: {
        QPen pen(qtColour(s.colour), 1, Qt::DotLine);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
        break;
      }
      case shell::DrawStep::Op::Label: {
        p.setPen(qtColour(s.colour));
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
        p.setPen(QPen(qtColour(s.colour), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
        break;
      case shell::DrawStep::Op::Dot:
        p.setPen(QPen(qtColour(s.colour), 1));
        p.setBrush(qtColour(s.colour));
        p.drawEllipse(cornerRect(s).adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        break;
      case shell::DrawStep::Op::Outline:
        p.setPen(QPen(qtColour(s.colour), 1));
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

namespace {

// The plot is a picture to a screen reader, not a bare client area.
QAccessibleInterface* plotAccessible(const QString&, QObject* object) {
  auto* plot = dynamic_cast<PlotWidget*>(object);
  return plot != nullptr ? new QAccessibleWidget(plot, QAccessible::Graphic) : nullptr;
}

}  // namespace

void nameForScreenReaders(QWidget& parent) {
  static const bool installed = (QAccessible::installFactory(plotAccessible), true);
  (void)installed;
  for (const shell::ControlRow& row : shell::controlTable()) {
    const front::Accessible said = front::accessibleOf(row.name);
    if (said.name.empty()) continue;
    const QString name =
        QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()));
    if (auto* view = parent.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
      view->setAccessibleName(QString::fromStdString(said.name));
  }
}

}  // namespace ledcalc::gui
