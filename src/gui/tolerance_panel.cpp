#include "gui/tolerance_panel.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "design/bands.h"
#include "front/tooltips.h"
#include "io/codec.h"
#include "shell/switching_voltage.h"

namespace ledcalc::gui {

namespace {

constexpr std::array<const char*, 5> kColumns = {"LED", "Код", "Номинал, В", "Мин., В", "Макс., В"};
// A row a warning names: light enough that its numbers stay easy to read.
const QColor kMarked(255, 214, 214);

QString settingText(double value) {
  return QString::number(value, 'g', 15);
}

}  // namespace

TolerancePanel::TolerancePanel(shell::MainForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
  setObjectName("tolerancePanel");
  auto* layout = new QVBoxLayout(this);
  auto* settings = new QFormLayout;
  for (const auto& info : design::kSettings) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(info.key));
    connect(field, &QLineEdit::textEdited, this,
            [this, s = info.setting](const QString& text) { edited(s, text); });
    settings->addRow(QString::fromUtf8(info.label), field);
    fields_[static_cast<std::size_t>(info.setting)] = field;
  }
  layout->addLayout(settings);

  table_ = new QTableWidget(design::kLeds, static_cast<int>(kColumns.size()), this);
  table_->setObjectName("bandTable");
  QStringList headers;
  for (const char* c : kColumns) headers << QString::fromUtf8(c);
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  for (int row = 0; row < design::kLeds; ++row)
    for (int col = 0; col < table_->columnCount(); ++col) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(row, col, item);
    }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  const int rows = table_->verticalHeader()->defaultSectionSize() * design::kLeds;
  table_->setFixedHeight(rows + table_->horizontalHeader()->sizeHint().height() +
                         2 * table_->frameWidth());
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(table_);

  // However many pairs a board has, the list scrolls within the frame's height.
  warnings_ = new QListWidget(this);
  warnings_->setObjectName("bandWarnings");
  warnings_->setSelectionMode(QAbstractItemView::NoSelection);
  warnings_->setFocusPolicy(Qt::NoFocus);
  warnings_->setWordWrap(true);
  layout->addWidget(warnings_, 1);
  // A fixed width: the frame grows by exactly this beside the client area.
  setFixedWidth(std::max(360, sizeHint().width()));

  showSettings();
  refresh();
}

QLineEdit* TolerancePanel::settingField(design::Setting s) const {
  return fields_[static_cast<std::size_t>(s)];
}

void TolerancePanel::showSettings() {
  for (const auto& info : design::kSettings) {
    QLineEdit* field = settingField(info.setting);
    field->setText(settingText(form_.tolerances()[info.setting]));
    field->setStyleSheet({});
    field->setToolTip({});
  }
  refresh();
}

void TolerancePanel::edited(design::Setting s, const QString& text) {
  QLineEdit* field = settingField(s);
  const auto parsed = design::parse(s, text.toStdString());
  if (const auto* bad = std::get_if<design::SettingFault>(&parsed)) {
    // Kept as typed, so nothing is lost; the bands go on with the last accepted value.
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid red; }"));
    field->setToolTip(io::fromCp1251(
        front::refusedSettingTip(*bad, settingText(form_.tolerances()[s]).toStdString())));
    return;
  }
  field->setStyleSheet({});
  field->setToolTip({});
  form_.tolerances()[s] = std::get<double>(parsed);
  refresh();
  if (onSettingsChanged) onSettingsChanged();
}

void TolerancePanel::scheduleRefresh() {
  if (refreshPending_ || !isVisible()) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    refresh();
  });
}

void TolerancePanel::showEvent(QShowEvent* event) {
  refresh();
  QWidget::showEvent(event);
}

void TolerancePanel::refresh() {
  const design::Analysis analysis = shell::bandsOf(form_);
  std::array<bool, design::kLeds> marked{};
  QStringList lines;
  for (const auto& w : analysis.warnings) {
    lines << QString::fromStdString(design::warningText(w));
    if (w.first > 0) marked[w.first - 1] = marked[w.second - 1] = true;
  }
  for (int row = 0; row < design::kLeds; ++row) {
    const auto volts = design::bandTexts(analysis.bands[row]);
    const QString texts[] = {QString::number(row + 1),
                             QString::fromLatin1(form_.codeField(row + 1).text()),
                             QString::fromStdString(volts[0]), QString::fromStdString(volts[1]),
                             QString::fromStdString(volts[2])};
    for (int col = 0; col < table_->columnCount(); ++col) {
      QTableWidgetItem* item = table_->item(row, col);
      item->setText(texts[col]);
      item->setBackground(marked[row] ? QBrush(kMarked) : QBrush());
    }
  }
  warnings_->clear();
  warnings_->addItems(lines.isEmpty() ? QStringList(QStringLiteral("Предупреждений нет")) : lines);
}

}  // namespace ledcalc::gui
