#include "gui/design_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "elements/value.h"
#include "front/commands.h"
#include "gui/app_window.h"
#include "io/codec.h"
#include "shell/design_edits.h"

namespace ledcalc::gui {

namespace {

constexpr std::array<const char*, 7> kPairColumns = {
    "Rв, кОм", "Rн, кОм", "Rн/(Rв+Rн)", "Uацп, В", "мВ на ед.", "Ток, мкА", "Rв∥Rн, кОм"};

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

std::string typed(const QLineEdit* field) {
  return field->text().toStdString();
}

QString russian(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QString realText(double x) {
  return QString::fromStdString(rules::realToText(x));
}

}  // namespace

ThresholdFillDialog::ThresholdFillDialog(shell::MainForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setWindowTitle(russian("Заполнить пороги"));
  auto* layout = new QVBoxLayout(this);
  auto* inputs = new QFormLayout;
  rule_ = new QComboBox(this);
  for (const auto& r : design::kSeriesRules) rule_->addItem(russian(r.title));
  first_ = new QLineEdit(this);
  second_ = new QLineEdit(this);
  firstLabel_ = new QLabel(this);
  secondLabel_ = new QLabel(this);
  inputs->addRow(russian("Правило"), rule_);
  inputs->addRow(firstLabel_, first_);
  inputs->addRow(secondLabel_, second_);
  layout->addLayout(inputs);

  preview_ = readOnlyTable(design::kLeds, {russian("LED"), russian("Порог, В")}, this);
  for (int row = 0; row < design::kLeds; ++row)
    preview_->item(row, 0)->setText(QString::number(row + 1));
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
    const auto& r = design::kSeriesRules[static_cast<std::size_t>(index)];
    firstLabel_->setText(russian(r.first));
    secondLabel_->setText(russian(r.second));
    const bool db = r.rule == design::SeriesRule::Db;
    // One preview for both numbers, not one for each.
    const QSignalBlocker blockFirst(first_), blockSecond(second_);
    first_->setText(QString::fromStdString(form_.uinField(db ? design::kLeds : 1).text()));
    second_->setText(db ? QStringLiteral("3")
                        : QString::fromStdString(form_.uinField(design::kLeds).text()));
    refresh();
  };
  connect(rule_, &QComboBox::currentIndexChanged, this, startRule);
  connect(first_, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(second_, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(buttons_, &QDialogButtonBox::accepted, this, [this] { apply(); });
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  startRule(0);
}

QPushButton* ThresholdFillDialog::okButton() const {
  return buttons_->button(QDialogButtonBox::Ok);
}

void ThresholdFillDialog::refresh() {
  const auto rule = design::kSeriesRules[static_cast<std::size_t>(rule_->currentIndex())].rule;
  const auto spec = design::readSeries(rule, typed(first_), typed(second_));
  const auto texts = std::holds_alternative<design::SeriesSpec>(spec)
                         ? design::seriesTexts(std::get<design::SeriesSpec>(spec))
                         : std::get<design::SeriesFault>(spec);
  warnings_->clear();
  const auto* bad = std::get_if<design::SeriesFault>(&texts);
  problem_->setText(bad ? russian(design::textOf(*bad).russian) : QString());
  okButton()->setEnabled(bad == nullptr);
  if (bad) {
    for (int row = 0; row < design::kLeds; ++row) preview_->item(row, 1)->setText(QString());
    return;
  }
  texts_ = std::get<std::array<std::string, design::kLeds>>(texts);
  for (int row = 0; row < design::kLeds; ++row)
    preview_->item(row, 1)->setText(QString::fromStdString(texts_[row]));
  for (const auto& w : shell::previewThresholds(form_, texts_).warnings)
    warnings_->addItem(QString::fromStdString(design::warningText(w)));
}

void ThresholdFillDialog::apply() {
  shell::applyThresholds(form_, texts_);
  accept();
}

DividerDialog::DividerDialog(shell::MainForm& form, QWidget* parent)
    : QDialog(parent), form_(form) {
  setWindowTitle(russian("Подобрать делитель"));
  auto* layout = new QVBoxLayout(this);
  auto* inputs = new QFormLayout;
  series_ = new QComboBox(this);
  for (const auto& s : design::kESeries) series_->addItem(QString::fromLatin1(s.name));
  series_->setCurrentIndex(static_cast<int>(design::ESeries::E24));
  const design::DividerQuery defaults;
  const auto top = shell::topThresholdOf(form);
  uTop_ = new QLineEdit(top ? realText(*top) : QString(), this);
  headroom_ = new QLineEdit(realText(defaults.headroomPct), this);
  rMin_ = new QLineEdit(realText(defaults.rMinKohm), this);
  rMax_ = new QLineEdit(realText(defaults.rMaxKohm), this);
  inputs->addRow(russian("Ряд"), series_);
  inputs->addRow(russian("Верхнее напряжение, В"), uTop_);
  inputs->addRow(russian("Запас до Vref, %"), headroom_);
  inputs->addRow(russian("Мин. резистор, кОм"), rMin_);
  inputs->addRow(russian("Макс. резистор, кОм"), rMax_);
  layout->addLayout(inputs);

  QStringList headers;
  for (const char* c : kPairColumns) headers << russian(c);
  pairs_ = readOnlyTable(0, headers, this);
  pairs_->setSelectionBehavior(QAbstractItemView::SelectRows);
  pairs_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(pairs_);
  problem_ = new QLabel(this);
  problem_->setWordWrap(true);
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  apply_ = buttons->addButton(io::fromCp1251(front::buttonText(front::Button::DividerApply)),
                              QDialogButtonBox::ApplyRole);
  layout->addWidget(buttons);

  connect(series_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  for (auto* field : {uTop_, headroom_, rMin_, rMax_})
    connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
  connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  refresh();
}

void DividerDialog::refresh() {
  choices_.clear();
  pairs_->setRowCount(0);
  const auto fail = [this](design::DividerFault fault) {
    problem_->setText(russian(design::textOf(fault).russian));
    apply_->setEnabled(false);
  };
  // An emptied top voltage is the largest threshold again.
  std::optional<double> uTop;
  if (!uTop_->text().isEmpty() && !(uTop = design::fieldNumber(typed(uTop_))))
    return fail(design::DividerFault::UTopNotPositive);
  const auto query =
      shell::dividerQueryOf(form_, static_cast<design::ESeries>(series_->currentIndex()), uTop);
  if (const auto* bad = std::get_if<design::DividerFault>(&query)) return fail(*bad);
  auto q = std::get<design::DividerQuery>(query);
  const std::pair<QLineEdit*, double*> limits[] = {
      {headroom_, &q.headroomPct}, {rMin_, &q.rMinKohm}, {rMax_, &q.rMaxKohm}};
  for (const auto& [field, value] : limits) {
    const auto number = design::fieldNumber(typed(field));
    if (!number)
      return fail(field == headroom_ ? design::DividerFault::HeadroomOutOfRange
                                     : design::DividerFault::RangeNotPositive);
    *value = *number;
  }
  const auto found = design::suggestDivider(q);
  if (const auto* bad = std::get_if<design::DividerFault>(&found)) return fail(*bad);
  choices_ = std::get<std::vector<design::DividerChoice>>(found);
  pairs_->setRowCount(static_cast<int>(choices_.size()));
  for (int row = 0; row < pairs_->rowCount(); ++row) {
    const auto& c = choices_[static_cast<std::size_t>(row)];
    const shell::ChoiceCells cells = shell::choiceCells(c);
    for (int col = 0; col < pairs_->columnCount(); ++col) {
      auto* item =
          new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(col)]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      pairs_->setItem(row, col, item);
    }
  }
  pairs_->selectRow(0);
  pairs_->resizeColumnsToContents();
  problem_->clear();
  apply_->setEnabled(true);
}

void DividerDialog::apply() {
  const int row = std::max(pairs_->currentRow(), 0);
  if (row >= static_cast<int>(choices_.size())) return;
  shell::applyDivider(form_, choices_[static_cast<std::size_t>(row)]);
  accept();
}

namespace {

// The fields the dialog writes are one step to undo.
template <class Dialog>
void addDialogCommand(AppWindow& window, shell::MainForm& form, front::Command command,
                      const char* name) {
  window
      .addCommand(command,
                  [&window, &form] {
                    Dialog dialog(form, &window);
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
