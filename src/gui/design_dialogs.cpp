/*
 * Two modal dialogs turn typed text into calls on the form they hold by reference. A change in a
 * list or field reruns refresh(), which redoes the calculation, fills the table and enables or
 * disables the confirming button. On confirmation apply() reads the widgets again, passes their
 * present text on for writing, and closes the dialog only if that succeeds. addDesignActions ties
 * both to window commands; each run builds a new dialog on the stack, so nothing typed carries
 * over in the dialog itself.
 */
#include "gui/design_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "front/commands.h"
#include "front/design_dialogs.h"
#include "front/tolerance_panel.h"
#include "gui/app_window.h"
#include "gui/guide_dialog.h"
#include "gui/qt_platform.h"
#include "io/codec.h"
#include "shell/design_edits.h"

namespace ledcalc::gui {

namespace {

// The cells are created here with their alignment, so later code may call item(row,
// col)->setText() without a null check. A table made with 0 rows has no cells, and its filler must
// create them.
QTableWidget* readOnlyTable(int rows, const QStringList& headers, QWidget* parent) {
  auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < table->columnCount(); ++col) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, col, item);
    }
  return table;
}

// The table as wide as its columns (and as tall as its rows when all rows) need, so nothing of
// it is cut when the dialog opens; it only grows, so a refresh never makes the dialog jump back.
void fitTable(QTableWidget& table, bool allRows) {
  // The column widths must be settled first, because the header length read below is their sum.
  table.resizeColumnsToContents();
  const int frame = 2 * table.frameWidth();
  // A table that does not show all its rows may get a vertical scroll bar, which would cover part
  // of the last column unless its width is counted.
  const int width = table.horizontalHeader()->length() + frame +
                    (allRows ? 0 : table.verticalScrollBar()->sizeHint().width());
  table.setMinimumWidth(std::max(table.minimumWidth(), width));
  if (allRows)
    table.setMinimumHeight(
        std::max(table.minimumHeight(),
                 table.horizontalHeader()->height() + table.verticalHeader()->length() + frame));
}

std::string typed(const QLineEdit* field) {
  return field->text().toStdString();
}

QString utf8Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// A number typed into a dialog's field is shown as the dialog reads it ("1,5" as "1.5"), the
// caret where it was; the text changed then refreshes the dialog as any other.
void showTypedAsRead(QLineEdit* field) {
  // textEdited comes only from the user's typing, so the setText() below does not call this
  // handler again; it does emit textChanged.
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const QString shown = utf8Text(front::shownNumber(text.toStdString()));
    if (shown == text) return;
    // setText() puts the caret at the end, so its place is kept and restored. With the caret at 2
    // in "1,5", the text becomes "1.5" and the caret is again at 2, before the 5.
    const int caret = field->cursorPosition();
    field->setText(shown);
    field->setCursorPosition(caret);
  });
}

template <std::size_t N>
QStringList texts(const std::array<text::Text, N>& ids) {
  QStringList list;
  for (const text::Text text : ids) list << textOf(text);
  return list;
}

const front::FillDialogTexts& kFill = front::kFillDialog;
const front::DividerDialogTexts& kDivider = front::kDividerDialog;

}  // namespace

ThresholdFillDialog::ThresholdFillDialog(shell::MainForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  // The object name is also what the guide key looks up: guideSectionFor() climbs from the focused
  // control to the dialog and asks for this name's section.
  setObjectName(QString::fromUtf8(kFill.name.data(), static_cast<qsizetype>(kFill.name.size())));
  setWindowTitle(textOf(kFill.title));
  auto* layout = new QVBoxLayout(this);
  auto* inputs = new QFormLayout;
  rule_ = new QComboBox(this);
  // Items go in the order of kSeriesRules, so the list's index is the array's index wherever the
  // chosen rule is looked up.
  for (const auto& r : design::kSeriesRules) rule_->addItem(textOf(r.title));
  first_ = new QLineEdit(this);
  second_ = new QLineEdit(this);
  firstLabel_ = new QLabel(this);
  secondLabel_ = new QLabel(this);
  inputs->addRow(textOf(kFill.rule), rule_);
  inputs->addRow(firstLabel_, first_);
  inputs->addRow(secondLabel_, second_);
  layout->addLayout(inputs);

  preview_ = readOnlyTable(design::kLeds, texts(kFill.columns), this);
  // The LED numbers in column 0 are written once; refresh() rewrites only column 1.
  for (int row = 0; row < design::kLeds; ++row)
    preview_->item(row, 0)->setText(QString::number(row + 1));
  // fitTable() counts only the header, rows and frame in the height, so a horizontal bar would
  // hide part of the last row.
  preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(preview_);
  warnings_ = new QListWidget(this);
  layout->addWidget(warnings_);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  layout->addWidget(problem_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons_);

  // Each rule starts from the scale the fields hold now: its lowest and highest LED.
  const auto startRule = [this](int index) {
    // The index is used unchecked. Emptying the list would send -1 here and read outside the
    // array.
    const auto& r = design::kSeriesRules[static_cast<std::size_t>(index)];
    firstLabel_->setText(textOf(r.first));
    secondLabel_->setText(textOf(r.second));
    const auto start = front::fillStart(form_, r.rule);
    // One preview for both numbers, not one for each.
    const QSignalBlocker blockFirst(first_), blockSecond(second_);
    first_->setText(utf8Text(start[0]));
    second_->setText(utf8Text(start[1]));
    // With their signals blocked the fields reported no change, so the preview has to be asked for
    // directly.
    refresh();
  };
  // Connected after the list is filled, since the first addItem() already changes the current
  // index from -1 to 0 and would run this before the fields are ready.
  connect(rule_, &QComboBox::currentIndexChanged, this, startRule);
  for (auto* field : {first_, second_}) {
    showTypedAsRead(field);
    // textChanged covers both the user's typing and the text put back by showTypedAsRead().
    connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
  }
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] { apply(); });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // This treats only the labels that exist when it runs, so it comes after the rows and the
  // problem label have been added.
  keepTextPlain(*this);
  addGuideKey(*this);
  // The list already stands at index 0 and sends no signal for it, so the first rule's labels,
  // numbers and preview are set by hand.
  startRule(0);
}

QPushButton* ThresholdFillDialog::okButton() const {
  return buttons_->button(QDialogButtonBox::Ok);
}

void ThresholdFillDialog::refresh() {
  const auto rule = design::kSeriesRules[static_cast<std::size_t>(rule_->currentIndex())].rule;
  // The result holds either a fault or a preview. A fault shows its text and disables OK; a
  // preview clears the text and enables it.
  const auto preview = front::previewFill(form_, rule, typed(first_), typed(second_));
  warnings_->clear();
  const auto* bad = std::get_if<design::SeriesFault>(&preview);
  problem_->setText(bad ? textOf(design::textOf(*bad).text) : QString());
  okButton()->setEnabled(bad == nullptr);
  const auto* shown = std::get_if<front::FillPreview>(&preview);
  // On a fault the value cells are blanked, so old values never stand beside the message about the
  // new input.
  for (int row = 0; row < design::kLeds; ++row)
    preview_->item(row, 1)->setText(shown ? utf8Text(shown->values[row]) : QString());
  if (shown)
    for (const auto& w : shown->warnings)
      warnings_->addItem(QString::fromStdString(front::warningText(w)));
  // Measured last, when the new texts are in the cells.
  fitTable(*preview_, true);
}

void ThresholdFillDialog::apply() {
  const auto rule = design::kSeriesRules[static_cast<std::size_t>(rule_->currentIndex())].rule;
  // A result that tests true keeps the dialog open with the typed numbers in place; only an empty
  // one closes it.
  if (!front::applyFill(form_, rule, typed(first_), typed(second_))) accept();
}

DividerDialog::DividerDialog(shell::MainForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setObjectName(
      QString::fromUtf8(kDivider.name.data(), static_cast<qsizetype>(kDivider.name.size())));
  setWindowTitle(textOf(kDivider.title));
  auto* layout = new QVBoxLayout(this);
  auto* inputs = new QFormLayout;
  series_ = new QComboBox(this);
  for (const auto& s : design::kESeries) series_->addItem(QString::fromLatin1(s.name));
  const front::DividerFields start = front::dividerStart(form);
  // The enum value serves as the list index and fields() casts it back, so kESeries must keep the
  // order of design::ESeries.
  series_->setCurrentIndex(static_cast<int>(start.series));
  // The start values go in before any signal is connected, so the pairs are searched for once, by
  // the refresh() that ends the constructor.
  uTop_ = new QLineEdit(utf8Text(start.uTop), this);
  headroom_ = new QLineEdit(utf8Text(start.headroom), this);
  rMin_ = new QLineEdit(utf8Text(start.rMin), this);
  rMax_ = new QLineEdit(utf8Text(start.rMax), this);
  inputs->addRow(textOf(kDivider.series), series_);
  inputs->addRow(textOf(kDivider.uTop), uTop_);
  inputs->addRow(textOf(kDivider.headroom), headroom_);
  inputs->addRow(textOf(kDivider.rMin), rMin_);
  inputs->addRow(textOf(kDivider.rMax), rMax_);
  layout->addLayout(inputs);

  // It starts without rows because the number of pairs varies; refresh() makes the cells.
  pairs_ = readOnlyTable(0, texts(kDivider.columns), this);
  pairs_->setSelectionBehavior(QAbstractItemView::SelectRows);
  pairs_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(pairs_);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  apply_ = buttons->addButton(io::fromCp1251(front::buttonText(front::Button::DividerApply)),
                              QDialogButtonBox::ApplyRole);
  // Enter applies the chosen pair, as in the page; Close stays for Escape.
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  apply_->setDefault(true);
  layout->addWidget(buttons);

  connect(series_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  for (auto* field : {uTop_, headroom_, rMin_, rMax_}) {
    showTypedAsRead(field);
    connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
  }
  // A button with ApplyRole does not make the box emit accepted(), so its own click is connected.
  connect(apply_, &QPushButton::clicked, this, [this] { apply(); });

  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  keepTextPlain(*this);
  addGuideKey(*this);
  refresh();
}

void DividerDialog::refresh() {
  // Emptied before the search, so the early return on a fault leaves no pairs from the previous
  // input.
  choices_.clear();
  pairs_->setRowCount(0);
  const auto fail = [this](design::DividerFault fault) {
    problem_->setText(textOf(design::textOf(fault).text));
    apply_->setEnabled(false);
  };
  const auto found = front::dividerChoices(form_, fields());
  if (const auto* bad = std::get_if<design::DividerFault>(&found)) return fail(*bad);
  choices_ = std::get<std::vector<design::DividerChoice>>(found);
  pairs_->setRowCount(static_cast<int>(choices_.size()));
  for (int row = 0; row < pairs_->rowCount(); ++row) {
    const auto& c = choices_[static_cast<std::size_t>(row)];
    // One cell text per column: the column index goes straight into this array, so the table must
    // not have more columns than it has entries.
    const shell::ChoiceCells cells = shell::choiceCells(c);
    for (int col = 0; col < pairs_->columnCount(); ++col) {
      auto* item =
          new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(col)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      pairs_->setItem(row, col, item);
    }
  }
  // selectRow() also moves the current row, which apply() reads, so the first pair can be applied
  // without a click.
  pairs_->selectRow(0);
  // The list may scroll, so only its width is fitted, with room for the vertical bar.
  fitTable(*pairs_, false);
  problem_->clear();
  apply_->setEnabled(true);
}

// The numbers stay text here; reading them and finding faults is left to the calls that take these
// fields.
front::DividerFields DividerDialog::fields() const {
  return {static_cast<design::ESeries>(series_->currentIndex()), typed(uTop_), typed(headroom_),
          typed(rMin_), typed(rMax_)};
}

void DividerDialog::apply() {
  // currentRow() is -1 when no cell is current, which becomes 0, the first pair; a chosen row such
  // as 3 stays 3.
  const int row = std::max(pairs_->currentRow(), 0);
  // The row counts within the list found for these same fields, and refresh() runs at each change
  // to keep the table in step with them. A result other than monostate leaves the dialog open.
  if (std::holds_alternative<std::monostate>(front::applyDivider(form_, fields(), row))) accept();
}

namespace {

// The fields the dialog writes are one step to undo.
template <class Dialog>
void addDialogCommand(AppWindow& window, shell::MainForm& form, front::Command command,
                      const char* name) {
  // The handler runs long after this function has returned and holds both by reference, so the
  // window and the form must outlive the action.
  window
      .addCommand(command,
                  [&window, &form] {
                    Dialog dialog(form, &window);
                    // The step needs a name to live until exec() returns; a temporary would end
                    // before the dialog wrote anything.
                    const auto step = window.history().oneStep();
                    dialog.exec();
                  })
      ->setObjectName(name);
}

}  // namespace

void addDesignActions(AppWindow& window, shell::MainForm& form) {
  addDialogCommand<ThresholdFillDialog>(window, form, front::Command::FillThresholds,
                                        "fillThresholdsAction");
  addDialogCommand<DividerDialog>(window, form, front::Command::SuggestDivider,
                                  "suggestDividerAction");
}

}  // namespace ledcalc::gui
