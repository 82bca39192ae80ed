/*
 * Lays out a column of setting fields, a display-only table with one row per LED and a list of
 * warnings, all filled from what front::panelView returns. A keystroke goes through edited() to
 * the core, and refresh() then draws the outcome. The fields themselves hold the typed state:
 * refresh() reads their text, hands it to panelView and writes back the form it was taken in.
 * Requests made through scheduleRefresh() are merged into one later refresh().
 */
#include "gui/tolerance_panel.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "front/accessible.h"
#include "front/tolerance_panel.h"
#include "gui/views.h"
#include "io/codec.h"
#include "shell/palette.h"

namespace ledcalc::gui {

namespace {

// A row a warning names: light enough that its numbers stay easy to read.
constexpr QColor kMarked = qtColour(shell::palette::kMarked);

}  // namespace

TolerancePanel::TolerancePanel(shell::MainForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
  setObjectName("tolerancePanel");
  setAccessibleName(QString::fromStdString(front::paneName(front::Pane::TolerancePanel)));
  // Only the labels and headings of this view are used here; the values arrive through
  // showSettings() at the end.
  const front::PanelView view = front::panelView(form_);
  auto* layout = new QVBoxLayout(this);
  auto* settings = settings_ = new QFormLayout;
  // refresh() reads the field of each entry in design::kSettings without a null check, so the view
  // has to list every one of them.
  for (const front::PanelSetting& setting : view.settings) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(design::infoOf(setting.setting).key));
    // textEdited is raised by the user's typing but not by setText(), so refresh() can rewrite a
    // field without coming back into edited(). The setting is captured by value because the view
    // is gone once the constructor returns.
    connect(field, &QLineEdit::textEdited, this,
            [this, s = setting.setting](const QString& text) { edited(s, text); });
    settings->addRow(io::fromCp1251(setting.label), field);
    fields_[static_cast<std::size_t>(setting.setting)] = field;
  }
  layout->addLayout(settings);

  table_ = new QTableWidget(design::kLeds, static_cast<int>(front::kPanelColumns), this);
  table_->setObjectName("bandTable");
  QStringList headers;
  for (const std::string& heading : view.headings) headers << io::fromCp1251(heading);
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  // Each cell gets its item once; refresh() only changes text and background and relies on the
  // item being there.
  for (int row = 0; row < design::kLeds; ++row)
    for (int col = 0; col < table_->columnCount(); ++col) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(row, col, item);
    }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Both scroll bars are off, so the fixed height must hold all rows, the header and the frame's
  // two edges. A font 14 pixels high gives rows of 20.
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

  // Comes last because it ends in refresh(), which uses the fields, the table and the list.
  showSettings();
}

QLineEdit* TolerancePanel::settingField(design::Setting s) const {
  return fields_[static_cast<std::size_t>(s)];
}

// Overwrites whatever is typed, refused text included, without editing the form.
void TolerancePanel::showSettings() {
  // The values in force as the view would show them; refresh() then works out the bands once.
  for (const auto& info : design::kSettings)
    settingField(info.setting)
        ->setText(io::fromCp1251(front::settingText(form_.tolerances()[info.setting])));
  refresh();
}

// Unlike showSettings(), leaves the typed text in the fields.
void TolerancePanel::relabel() {
  setAccessibleName(QString::fromStdString(front::paneName(front::Pane::TolerancePanel)));
  const front::PanelView view = front::panelView(form_);
  for (const front::PanelSetting& setting : view.settings)
    if (auto* label =
            qobject_cast<QLabel*>(settings_->labelForField(settingField(setting.setting))))
      label->setText(io::fromCp1251(setting.label));
  QStringList headers;
  for (const std::string& heading : view.headings) headers << io::fromCp1251(heading);
  table_->setHorizontalHeaderLabels(headers);
  refresh();
}

void TolerancePanel::edited(design::Setting s, const QString& text) {
  // A true result from editSetting means the text was refused. The panel is redrawn either way, so
  // a refusal shows its red border, and the callback runs after that.
  const bool taken = !front::editSetting(form_, s, io::toCp1251(text).bytes);
  refresh();
  if (taken && onSettingsChanged) onSettingsChanged();
}

void TolerancePanel::scheduleRefresh() {
  // A hidden panel needs no request, since showEvent() refreshes it.
  if (refreshPending_ || !isVisible()) return;
  refreshPending_ = true;
  // With this as context, the call is dropped if the panel is destroyed first.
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
  front::TypedSettings typed;
  // Indexed by the setting's enum value, as fields_ is, so those values must stay below the number
  // of settings.
  std::array<bool, design::kSettings.size()> lossless{};
  for (const auto& info : design::kSettings) {
    const auto i = static_cast<std::size_t>(info.setting);
    auto encoded = io::toCp1251(settingField(info.setting)->text());
    typed[i] = std::move(encoded.bytes);
    lossless[i] = encoded.lossless;
  }
  const front::PanelView view = front::panelView(form_, typed);
  for (const front::PanelSetting& setting : view.settings) {
    QLineEdit* field = settingField(setting.setting);
    // The field shows the text as the panel takes it ("0,5" as "0.5"), the caret where it was;
    // a character Windows-1251 cannot hold stays as typed rather than become '?'.
    const QString taken = io::fromCp1251(setting.text);
    // setText() moves the caret to the end and clears the undo history, so it is skipped when the
    // text already agrees.
    if (lossless[static_cast<std::size_t>(setting.setting)] && field->text() != taken) {
      const int caret = field->cursorPosition();
      field->setText(taken);
      field->setCursorPosition(caret);
    }
    // Restyled only on a change: every keystroke elsewhere draws the panel again.
    const QString style =
        setting.refused
            ? QStringLiteral("QLineEdit { border: 1px solid %1; }")
                  .arg(QString::fromStdString(shell::palette::cssColour(shell::palette::kFrameRed)))
            : QString();
    if (field->styleSheet() != style) field->setStyleSheet(style);
    field->setToolTip(io::fromCp1251(setting.tip));
  }
  for (int row = 0; row < design::kLeds; ++row) {
    const front::PanelRow& shown = view.rows[row];
    for (int col = 0; col < table_->columnCount(); ++col) {
      QTableWidgetItem* item = table_->item(row, col);
      item->setText(io::fromCp1251(shown.cells[col]));
      // The empty brush removes the mark left by an earlier refresh.
      item->setBackground(shown.marked ? QBrush(kMarked) : QBrush());
    }
  }
  warnings_->clear();
  for (const std::string& line : view.lines) warnings_->addItem(io::fromCp1251(line));
}

}  // namespace ledcalc::gui
