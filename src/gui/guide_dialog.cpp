// The window's view of the guide: a QListWidget of the contents and a QTextBrowser of the
// section's HTML, both made by the core.
#include "gui/guide_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "front/guide.h"
#include "gui/app_window.h"
#include "gui/qt_platform.h"

namespace ledcalc::gui {

namespace {
// Each list item keeps its section id under this role, apart from the title shown, so lookups do
// not depend on the language.
constexpr int kIdRole = Qt::UserRole;
}  // namespace

// The texts are set once, here, so the language is remembered for addGuideAction() to tell when
// the dialog has to be built again.
GuideDialog::GuideDialog(QWidget* parent) : QDialog(parent), language_(text::language()) {
  setObjectName("guideDialog");
  setWindowTitle(textOf(text::Text::GuideCaption));
  contents_ = new QListWidget(this);
  contents_->setObjectName("guideContents");
  contents_->setAccessibleName(textOf(text::Text::GuideContents));
  text_ = new QTextBrowser(this);
  text_->setObjectName("guideText");
  // Otherwise a clicked link would make the browser load its target in place of the section's
  // HTML.
  text_->setOpenLinks(false);
  for (const auto& entry : front::guide::contents()) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.title), contents_);
    item->setData(kIdRole, QString::fromStdString(entry.id));
  }
  // The hint is the width of the widest title, so the list must be filled first. A hint of 180
  // gives a list 204 pixels wide.
  contents_->setFixedWidth(contents_->sizeHintForColumn(0) + 24);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(textOf(text::Text::ButtonClose), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* body = new QHBoxLayout;
  body->addWidget(contents_);
  body->addWidget(text_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);
  // The text is set only here, so a click in the list and a call of showSection() take the same
  // path and the two panes agree.
  connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when no item is current, and item(-1) would be null.
    if (row < 0) return;
    const std::string id = contents_->item(row)->data(kIdRole).toString().toStdString();
    text_->setHtml(QString::fromStdString(front::guide::sectionHtml(id)));
  });
  resize(880, 560);
  // Done after the connection, so that choosing the first row also loads its text.
  contents_->setCurrentRow(0);
}

void GuideDialog::showSection(std::string_view id) {
  for (int row = 0; row < contents_->count(); ++row) {
    if (contents_->item(row)->data(kIdRole).toString().toStdString() == id) {
      contents_->setCurrentRow(row);
      return;
    }
  }
}

std::string GuideDialog::sectionShown() const {
  const QListWidgetItem* item = contents_->currentItem();
  return item ? item->data(kIdRole).toString().toStdString() : std::string();
}

std::string_view guideSectionFor(const QWidget* focused) {
  // A null widget skips the loop and gets the first section. A field without a section of its own
  // inside "fillDialog" climbs until the dialog's name matches.
  for (const QObject* at = focused; at; at = at->parent()) {
    if (const auto section = front::guide::sectionOf(at->objectName().toStdString()))
      return *section;
  }
  return front::guide::sectionFor({});
}

QAction* addGuideAction(AppWindow& window) {
  // Copies of the handler share this one pointer, and QPointer turns null when the dialog is
  // deleted, for instance along with the window.
  auto dialog = std::make_shared<QPointer<GuideDialog>>();
  QAction* action = window.addCommand(front::Command::Guide, [&window, dialog] {
    // Read before the guide is shown, because activating it takes the focus away from the control
    // in question.
    const std::string_view section = guideSectionFor(QApplication::focusWidget());
    // Made anew after a change of language.
    if (*dialog && (*dialog)->language() != text::language()) delete dialog->data();
    if (!*dialog) *dialog = new GuideDialog(&window);
    (*dialog)->showSection(section);
    (*dialog)->show();
    (*dialog)->raise();
    (*dialog)->activateWindow();
  });
  action->setObjectName("guideAction");
  // F1 reaches the item from every control of the window, fields included.
  action->setShortcutContext(Qt::WindowShortcut);
  return action;
}

void addGuideKey(QDialog& dialog) {
  QList<QKeySequence> keys;
  // The keys come from the window's own item, so a changed shortcut works in the dialogs too;
  // without a parent or that item, the platform's help keys serve.
  if (const QWidget* owner = dialog.parentWidget())
    if (const auto* item = owner->window()->findChild<QAction*>("guideAction"))
      keys = item->shortcuts();
  if (keys.isEmpty()) keys = QKeySequence::keyBindings(QKeySequence::HelpContents);
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, &dialog);
    QObject::connect(shortcut, &QShortcut::activated, &dialog, [&dialog] {
      // A child of the dialog, so the dialog's modality does not block it; kept while it lives.
      auto* guide = static_cast<GuideDialog*>(dialog.findChild<QDialog*>("guideDialog"));
      // The lookup goes by the object name set in the GuideDialog constructor, and the cast relies
      // on no other dialog below this one bearing it.
      if (guide == nullptr) guide = new GuideDialog(&dialog);
      const QWidget* focused = QApplication::focusWidget();
      // With no focus, or focus outside this dialog, the search starts from the dialog itself.
      guide->showSection(
          guideSectionFor(focused != nullptr && dialog.isAncestorOf(focused) ? focused : &dialog));
      guide->show();
      guide->raise();
      guide->activateWindow();
    });
  }
}

}  // namespace ledcalc::gui
