/*
 * Builds a modal-style question in one constructor: a line of introduction, optional warnings, an
 * optional notice that nothing differs, a read-only table of compared values and two buttons.
 * Texts and row data are copied from the request into child widgets, so nothing refers to it
 * afterwards. The buttons feed QDialog's accept and reject, and the caller learns the answer from
 * the dialog's result. The table is filled before it is measured, since its minimum size is taken
 * from the finished rows and columns.
 */
#include "gui/comparison_dialog.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "front/commands.h"
#include "gui/qt_platform.h"
#include "io/codec.h"
#include "shell/palette.h"

namespace ledcalc::gui {

namespace {

// Rows and warnings arrive as UTF-8, unlike the Cancel caption, which goes through fromCp1251.
QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace

ComparisonDialog::ComparisonDialog(const ComparisonRequest& request, QWidget* parent)
    : QDialog(parent) {
  setObjectName("comparisonDialog");
  setWindowTitle(request.caption);
  auto* layout = new QVBoxLayout(this);
  intro_ = new QLabel(request.intro, this);
  // Lines as given: a path does not break at a word, so the dialog is as wide as its line.
  intro_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(intro_);
  QStringList warned;
  for (const std::string& w : request.comparison.warnings) warned << text(w);
  warnings_ = new QLabel(warned.join('\n'), this);
  warnings_->setObjectName("comparisonWarnings");
  // Plain text keeps the joined line breaks; read as rich text they would collapse into spaces.
  warnings_->setTextFormat(Qt::PlainText);
  warnings_->setStyleSheet(
      QStringLiteral("QLabel { color: %1; }")
          .arg(QString::fromStdString(shell::palette::cssColour(shell::palette::kWarningText))));
  // A hidden label takes no room in the layout, so the dialog closes up around it.
  warnings_->setVisible(!warned.isEmpty());
  layout->addWidget(warnings_);
  noChange_ = new QLabel(textOf(shell::kNoChangeText), this);
  noChange_->setVisible(request.comparison.equal);
  layout->addWidget(noChange_);

  const auto& rows = request.comparison.rows;
  table_ = new QTableWidget(static_cast<int>(rows.size()), 5, this);
  table_->setObjectName("comparisonTable");
  QStringList headers;
  for (const text::Text id : request.columns) headers << textOf(id);
  table_->setHorizontalHeaderLabels(headers);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setFocusPolicy(Qt::NoFocus);
  for (int r = 0; r < table_->rowCount(); ++r) {
    const shell::ComparisonRow& row = rows[static_cast<std::size_t>(r)];
    // This order is fixed while the headings come from request.columns, so both must change
    // together.
    const std::array<std::string, 5> cells = {row.label, row.inFile, row.now, row.thresholdNow,
                                              row.thresholdFile};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(text(cells[static_cast<std::size_t>(c)]));
      item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      // Bold, not a colour: it reads the same in every palette.
      if (row.differs) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  table_->resizeRowsToContents();
  // Every row and column in view, so nothing hides behind a scroll bar.
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The frame is drawn on both sides: 1 pixel wide, it turns 400 pixels of columns into a minimum
  // width of 402. The hidden vertical header adds no width, but its length is still the sum of the
  // row heights.
  const int frame = 2 * table_->frameWidth();
  table_->setMinimumSize(
      table_->horizontalHeader()->length() + frame,
      table_->horizontalHeader()->height() + table_->verticalHeader()->length() + frame);
  layout->addWidget(table_);

  auto* buttons = new QDialogButtonBox(this);
  accept_ = buttons->addButton(request.acceptText, QDialogButtonBox::AcceptRole);
  cancel_ = buttons->addButton(io::fromCp1251(front::buttonText(front::Button::ComparisonCancel)),
                               QDialogButtonBox::RejectRole);
  // Going ahead changes the window or a file; Enter alone must not do it.
  cancel_->setDefault(true);
  // A focused push button in a dialog can take Enter ahead of the default one, so focus starts
  // here too.
  cancel_->setFocus();
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  keepTextPlain(*this);
}

}  // namespace ledcalc::gui
