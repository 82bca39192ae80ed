// The program's frame: the menu bar above the unchanged client area, the caption, placement and
// showing it takes over, and the menu's actions on real widgets.
#include "gui/app_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "elements/cp1251.h"
#include "gui/core/codec.h"
#include "support/recording_platform.h"

namespace {

using ledcalc::cp1251;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using namespace ledcalc::gui;

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    form.start();
    window = std::make_unique<AppWindow>(form);
    platform.fireTimer();
  }
  void TearDown() override { window.reset(); }

  RecordingPlatform platform;
  TClassMainForm_4BDBE90 form{platform, "www.example.org"};
  std::unique_ptr<AppWindow> window;
};

TEST_F(Frame, MenuBarAboveTheUnchangedClientArea) {
  MainWindow& client = window->client();
  EXPECT_EQ(client.size(), QSize(589, 711));
  EXPECT_EQ(client.minimumSize(), QSize(589, 711));
  EXPECT_EQ(client.maximumSize(), QSize(589, 711));
  const QMenuBar* bar = window->menuBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(client.geometry().topLeft(), QPoint(0, bar->height()));
  EXPECT_EQ(window->size(), QSize(589, 711 + bar->height()));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the frame is not resizable";

  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text().remove('&');
  EXPECT_EQ(titles, QStringList({"Файл", "Правка", "Справка"}));
}

TEST_F(Frame, TakesOverCaptionIconPlacementAndFocus) {
  EXPECT_EQ(window->windowTitle(),
            QString::fromUtf8("Калькулятор для универсального индикатора www.example.org"));
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->pos(), QPoint(form.mainWindow().left(), form.mainWindow().top()));
  EXPECT_EQ(window->focusWidget(), window->client().view("uinField1"));
}

TEST(FrameStart, StaysHiddenUntilTheSchemeStarts) {
  RecordingPlatform platform;
  TClassMainForm_4BDBE90 form(platform);
  AppWindow window(form);
  EXPECT_FALSE(window.isVisible());
  form.start();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.client().isVisible());
}

TEST_F(Frame, FileMenuOrderAndInsertionPoint) {
  auto* extra = new QAction(QStringLiteral("Extra"), window.get());
  window->addFileAction(extra);
  QStringList items;
  for (QAction* a : window->fileMenu()->actions()) items << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(items, QStringList({"Открыть конфигурацию…", "Сохранить конфигурацию",
                                "Сохранить конфигурацию как…", "-",
                                "Сохранить исходный код для компилятора…",
                                "Сохранить HEX код для файла прошивки…", "Extra", "-", "Выход"}));
}

TEST_F(Frame, SaveActionsDoWhatTheButtonsDo) {
  // Cancelled dialogs: each action opens its button's dialog and writes nothing.
  for (QAction* action : {window->saveSourceAction(), window->saveHexAction()}) {
    SCOPED_TRACE(action->text().toStdString());
    const std::size_t before = platform.dialogs.size();
    action->trigger();
    ASSERT_EQ(platform.dialogs.size(), before + 1);
  }
  EXPECT_NE(platform.dialogs[0].fileName, platform.dialogs[1].fileName);
  EXPECT_TRUE(platform.files.empty());

  // The same requests as a click on the buttons.
  RecordingPlatform other;
  TClassMainForm_4BDBE90 plain(other, "www.example.org");
  plain.start();
  other.fireTimer();
  plain.saveSourceButton().click();
  plain.saveHexButton().click();
  ASSERT_EQ(other.dialogs.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(platform.dialogs[i].title, other.dialogs[i].title);
    EXPECT_EQ(platform.dialogs[i].fileName, other.dialogs[i].fileName);
    EXPECT_EQ(platform.dialogs[i].filter, other.dialogs[i].filter);
  }
}

TEST_F(Frame, CopyActionsPutTheTextsOnTheClipboard) {
  QString hex;
  for (const auto& line : form.hexLines().lines()) hex += fromCp1251(line) + "\n";
  hex.chop(1);
  window->copyHexAction()->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), hex);
  EXPECT_EQ(hex.count('\n'), 5);

  auto* memo = qobject_cast<QPlainTextEdit*>(window->client().view("sourceMemo"));
  ASSERT_NE(memo, nullptr);
  window->copySourceAction()->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("$00,$66,_   ; 0.5v, 0%, 10%\n"));
}

TEST_F(Frame, AboutBoxNamesProgramVersionsAndMaker) {
  window->aboutAction()->trigger();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].caption, cp1251("О программе"));
  const QString text = fromCp1251(platform.boxes[0].text);
  EXPECT_TRUE(text.startsWith("ledcalc 1.0.0\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString("Qt ") + qVersion()));
  EXPECT_TRUE(text.endsWith(QString::fromUtf8("Сделано в Tessarn.")));
}

}  // namespace
