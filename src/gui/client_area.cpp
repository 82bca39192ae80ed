#include "gui/client_area.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <array>
#include <string_view>
#include <vector>

#include "front/accessible.h"
#include "front/title.h"
#include "gui/fonts.h"
#include "gui/views.h"
#include "io/codec.h"

namespace ledcalc::gui {

using io::fromCp1251;

namespace {

// The window model names its icon; each name stands for the sizes of that picture the program
// carries.
struct IconFiles {
  std::string_view name;
  std::array<const char*, 4> files;
};
constexpr IconFiles kIcons[] = {
    {"ICON0", {":/icon16.png", ":/icon32.png", ":/icon48.png", ":/icon256.png"}},
};

// A name without files gives no icon of its own (the desktop's default).
QIcon iconNamed(const std::string& name) {
  QIcon icon;
  for (const IconFiles& entry : kIcons) {
    if (entry.name != name) continue;
    for (const char* file : entry.files) icon.addFile(QString::fromLatin1(file));
  }
  return icon;
}

constexpr QColor kButtonFace = qtColour(shell::palette::kButtonFace);

shell::Rect modelRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

QPalette lightPalette() {
  // Every role derived from the button face: black text on white fields, shades for 3D borders.
  QPalette pal(kButtonFace);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, qtColour(shell::palette::kHighlight));
    pal.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  pal.setColor(QPalette::Disabled, QPalette::Highlight, kButtonFace.darker(120));
  pal.setColor(QPalette::PlaceholderText, Qt::darkGray);
  pal.setColor(QPalette::Link, qtColour(shell::palette::kLink));
  pal.setColor(QPalette::LinkVisited, qtColour(shell::palette::kLinkVisited));
  pal.setColor(QPalette::ToolTipBase, qtColour(shell::palette::kToolTip));
  pal.setColor(QPalette::ToolTipText, Qt::black);
  return pal;
}

void placeOnScreen(QWidget& frame, shell::WindowModel& model) {
  // A frame laid out by its layout (a menu bar above the client area) gets its size here.
  if (frame.layout() != nullptr) frame.layout()->activate();
  const shell::Size outer = model.outerSize();
  const shell::Size client = model.clientSize();
  // The window manager's border and caption are not known before the first show; they are
  // taken as the outer size's margins around the client area.
  const shell::Size size{frame.width() + outer.width - client.width,
                         frame.height() + outer.height - client.height};
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    model.placeOn(modelRect(screen->geometry()), modelRect(screen->availableGeometry()), size);
  // A top-level widget's position is that of its outer frame.
  frame.move(model.left(), model.top());
}

QString windowTitleFor(const shell::WindowModel& window) {
  return QString::fromStdString(front::shownCaption(window.caption()));
}

ClientArea::ClientArea(shell::MainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  installFontSubstitutes();
  setObjectName("mainWindow");
  setWindowTitle(windowTitleFor(form.mainWindow()));
  setWindowIcon(iconNamed(form.mainWindow().icon()));
  setFont(fontFor(shell::FontId::F3));
  setPalette(lightPalette());
  setAutoFillBackground(true);
  const shell::Size client = form.mainWindow().clientSize();
  setFixedSize(client.width, client.height);

  // Each new child is raised above the ones before it, so later controls cover earlier ones.
  for (shell::Control* control : form.controls()) createView(*control, this);
  nameForScreenReaders(*this);
  setTabOrderAsOnScreen();

  // Inside a frame (the program's AppWindow) the frame is what the scheme shows.
  if (parent != nullptr) return;
  form.mainWindow().showRequested = [this] { showCentred(); };
  if (form.mainWindow().shown()) showCentred();
}

ClientArea::~ClientArea() {
  if (parentWidget() == nullptr) form_.mainWindow().showRequested = nullptr;
}

QWidget* ClientArea::view(std::string_view name) const {
  return findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                             Qt::FindDirectChildrenOnly);
}

void ClientArea::setTabOrderAsOnScreen() {
  std::vector<QWidget*> chain;
  for (std::string_view name : front::tabOrder()) chain.push_back(view(name));
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    if (chain[i] != nullptr && chain[i + 1] != nullptr) setTabOrder(chain[i], chain[i + 1]);
  }
  if (chain.front() != nullptr) chain.front()->setFocus(Qt::OtherFocusReason);
}

void ClientArea::showCentred() {
  placeOnScreen(*this, form_.mainWindow());
  show();
  if (QWidget* first = view("uinField1")) first->setFocus(Qt::OtherFocusReason);
}

}  // namespace ledcalc::gui
