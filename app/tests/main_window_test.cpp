// The main window and the about window under Qt's offscreen platform: layout, captions, fonts,
// the title bar's buttons and dragging, the about box.
#include <QAbstractButton>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ProgramValues.h"
#include "app/window/ImageButton.h"
#include "app/window/MainWindow.h"
#include "app/window/QrCodePicture.h"
#include "support/TestApplication.h"

namespace Vorlane {
namespace {

struct ControlRow {
  const char* name;
  const char* container;  // object name of the parent; "" for the window itself
  QRect geometry;
  const char* caption;  // nullptr for controls without one
};

// The layout of the main window, control for control.
const ControlRow kMainControls[] = {
    {"外形框2", "", {0, 0, 242, 32}, nullptr},
    {"标签2", "外形框2", {2, 6, 238, 18}, " Trelvo_Chrome_Extension"},
    {"标签11", "外形框2", {8, 6, 184, 18}, ""},
    {"图形按钮2", "外形框2", {182, 0, 32, 24}, nullptr},
    {"图形按钮1", "外形框2", {208, 0, 32, 24}, nullptr},
    {"外形框1", "", {0, 30, 242, 90}, nullptr},
    {"标签1", "外形框1", {8, 8, 226, 40}, "please drag the chrome.exe here."},
    {"启动浏览器", "外形框1", {8, 52, 88, 28}, "run chrome"},
    {"关于", "外形框1", {101, 52, 63, 28}, "about"},
    {"开始循环", "外形框1", {168, 52, 66, 28}, "start"},
    {"编辑框1", "外形框1", {8, 90, 226, 104}, ""},
    {"绑定浏览器", "", {312, 88, 64, 28}, "刷新"},
    {"列表框1", "", {280, 24, 176, 40}, nullptr},
    {"编辑框2", "", {424, 144, 24, 40}, ""},
};

const ControlRow kAboutControls[] = {
    {"外形框1", "", {0, 0, 368, 202}, nullptr},
    {"图片框1", "外形框1", {0, 0, 168, 202}, nullptr},
    {"标签1", "外形框1", {208, 100, 120, 16}, "程序免费但制作不易"},
    {"标签5", "外形框1", {178, 124, 184, 16}, "不妨扫一扫左边支持一下(°ω°)"},
    {"按钮1", "外形框1", {232, 156, 80, 30}, "我已阅读"},
};

QString Caption(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return edit->toPlainText();
  if (auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text();
  return QStringLiteral("<no caption>");
}

void ExpectLayout(const QWidget* window, const ControlRow* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ControlRow& row = rows[i];
    const auto* control = window->findChild<QWidget*>(QString::fromUtf8(row.name));
    ASSERT_NE(control, nullptr) << row.name;
    const QWidget* container = control->parentWidget();
    EXPECT_EQ(container == window ? QString() : container->objectName(), QString::fromUtf8(row.container)) << row.name;
    EXPECT_EQ(control->geometry(), row.geometry) << row.name;
    if (row.caption != nullptr) {
      EXPECT_EQ(Caption(control), QString::fromUtf8(row.caption)) << row.name;
    }
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    Testing::TestApplication();
    CreateInOrder(state_);
    window_ = std::make_unique<MainWindow>(state_);
    window_->show();
  }
  ~MainWindowTest() override {
    window_.reset();
    FreeInOrder(state_);
  }
  template <typename Widget = QWidget>
  Widget* Control(const char* name) {
    return window_->findChild<Widget*>(QString::fromUtf8(name));
  }

  CourseRunState state_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, BorderlessAt50By50Measuring242By120WithItsTitle) {
  EXPECT_EQ(window_->pos(), QPoint(50, 50));
  EXPECT_EQ(window_->size(), QSize(242, 120));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Trelvo_Chrome_Extension"));
  EXPECT_TRUE(window_->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(MainWindowTest, EveryControlByItsNameWithPlaceAndCaption) {
  ExpectLayout(window_.get(), kMainControls, std::size(kMainControls));
  EXPECT_NE(window_->findChild<QObject*>(QStringLiteral("拖放对象1")), nullptr);
  EXPECT_NE(Control<QPlainTextEdit>("编辑框1"), nullptr);
  EXPECT_NE(Control<QListWidget>("列表框1"), nullptr);
  EXPECT_EQ(Control<QListWidget>("列表框1")->count(), 0);
  EXPECT_TRUE(Control<QLabel>("标签1")->acceptDrops());
}

// The controls the code reaches by type are the ones the layout names.
TEST_F(MainWindowTest, EachTypedControlIsTheControlOfItsLayoutName) {
  const MainWindowControls& controls = window_->Controls();
  const struct {
    const QWidget* control;
    const char* name;
  } rows[] = {
      {controls.body, "外形框1"},       {controls.titleBar, "外形框2"}, {controls.minimise, "图形按钮2"},
      {controls.close, "图形按钮1"},    {controls.status, "标签1"},     {controls.runBrowser, "启动浏览器"},
      {controls.about, "关于"},         {controls.start, "开始循环"},   {controls.log, "编辑框1"},
      {controls.refresh, "绑定浏览器"}, {controls.tabs, "列表框1"},
  };
  for (const auto& row : rows) {
    ASSERT_NE(row.control, nullptr) << row.name;
    EXPECT_EQ(row.control, Control(row.name)) << row.name;
  }
}

TEST_F(MainWindowTest, NamedFontsFallBackToAFontThatHasTheChineseCaptions) {
  const struct {
    const char* control;
    const char* family;
  } rows[] = {{"标签2", "微软雅黑"}, {"标签11", "黑体"}, {"编辑框1", "微软雅黑"}, {"编辑框2", "微软雅黑"}};
  for (const auto& row : rows) {
    const QFont font = Control(row.control)->font();
    ASSERT_FALSE(font.families().isEmpty()) << row.control;
    EXPECT_EQ(font.families().first(), QString::fromUtf8(row.family)) << row.control;
    const QFontMetrics metrics(font);
    for (char32_t c : std::u32string_view(U"刷新载入启动窗口")) {
      EXPECT_TRUE(metrics.inFontUcs4(c)) << row.control << " U+" << std::hex << static_cast<uint32_t>(c);
    }
    EXPECT_FALSE(QFontInfo(font).family().isEmpty());
  }
}

TEST_F(MainWindowTest, ImageButtonsHaveTwoImagesOfTheirOwnAndMinimiseSitsLeftOfClose) {
  ImageButton* minimise = window_->Controls().minimise;
  ImageButton* close = window_->Controls().close;
  ASSERT_NE(minimise, nullptr);
  ASSERT_NE(close, nullptr);
  // The layout lets the two overlap by six pixels; close is the upper one.
  EXPECT_LT(minimise->geometry().left(), close->geometry().left());
  EXPECT_GT(close->parentWidget()->children().indexOf(close), close->parentWidget()->children().indexOf(minimise));
  EXPECT_EQ(close->geometry().right(), 239);
  for (ImageButton* button : {minimise, close}) {
    EXPECT_EQ(button->Resting().size(), button->size());
    EXPECT_NE(button->Resting().toImage(), button->Lit().toImage());
  }
  EXPECT_NE(minimise->Resting().toImage(), close->Resting().toImage());
}

TEST_F(MainWindowTest, DraggingTheTitleBarMovesTheWindow) {
  for (const char* handle : {"外形框2", "标签2"}) {
    QWidget* bar = Control(handle);
    const QPoint start = window_->pos();
    const QPoint grab(60, 12);
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
      QMouseEvent event(type, QPointF(grab), QPointF(global), button, held, Qt::NoModifier);
      QApplication::sendEvent(bar, &event);
    };
    const QPoint pressed = bar->mapToGlobal(grab);
    send(QEvent::MouseButtonPress, pressed, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, pressed + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, pressed + QPoint(45, 25), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, pressed + QPoint(45, 25), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window_->pos(), start + QPoint(45, 25)) << handle;
    send(QEvent::MouseMove, pressed + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_->pos(), start + QPoint(45, 25)) << handle << ": moved after the release";
  }
}

TEST_F(MainWindowTest, MinimiseButtonMinimisesTheWindow) {
  window_->Controls().minimise->click();
  EXPECT_TRUE(window_->windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(MainWindowTest, CloseButtonEndsTheProcessAtOnceWithStatus0) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(window_->Controls().close->click(), ::testing::ExitedWithCode(0), "");
}

// Reads the modal box while "about" waits in it, then closes it with "我已阅读".
TEST_F(MainWindowTest, AboutOpensTheModal368By202BoxAndIAmReadClosesIt) {
  bool inspected = false;
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    inspected = true;
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->parentWidget(), window_.get());
    EXPECT_EQ(about->size(), QSize(368, 202));
    EXPECT_EQ(about->pos(), QPoint(50, 50));
    EXPECT_EQ(about->windowTitle(), QString());
    ExpectLayout(about, kAboutControls, std::size(kAboutControls));
    about->findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
  });
  window_->Controls().about->click();  // returns once the box has closed
  EXPECT_TRUE(inspected);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The picture is the code of our text: every module's centre has the module's colour.
TEST(QrCodePicture, ShowsTheCodeOfOurTextCentredOnWhite) {
  Testing::TestApplication();
  const QrModules modules = EncodeQr(kSupportText);
  ASSERT_GT(modules.width, 20);
  const QImage picture = QrCodePicture(kSupportText, QSize(168, 202)).toImage();
  ASSERT_EQ(picture.size(), QSize(168, 202));
  const int scale = 168 / (modules.width + 8);
  ASSERT_GE(scale, 2);
  const int left = (168 - modules.width * scale) / 2;
  const int top = (202 - modules.width * scale) / 2;
  int wrong = 0;
  for (int row = 0; row < modules.width; ++row) {
    for (int column = 0; column < modules.width; ++column) {
      const QColor seen = picture.pixelColor(left + column * scale + scale / 2, top + row * scale + scale / 2);
      const bool dark = modules.dark[static_cast<size_t>(row) * modules.width + column];
      wrong += (seen == QColor(Qt::black)) != dark;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(picture.pixelColor(167, 201), QColor(Qt::white));
}

TEST(QrCodePicture, ATextTooLongForAnyCodeGivesAWhitePicture) {
  Testing::TestApplication();
  EXPECT_EQ(EncodeQr(std::string(8000, 'x')).width, 0);
  const QImage picture = QrCodePicture(std::string(8000, 'x'), QSize(20, 20)).toImage();
  EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
}

}  // namespace
}  // namespace Vorlane
