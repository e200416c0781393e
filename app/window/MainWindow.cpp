#include "app/window/MainWindow.h"

#include <cstdlib>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/window/AboutWindow.h"
#include "app/system/BrowserProcess.h"
#include "app/window/ButtonImages.h"
#include "app/window/CaptionFonts.h"
#include "app/window/DropReceiver.h"
#include "app/window/ImageButton.h"
#include "app/system/Shortcut.h"
#include "app/window/WidgetPlacement.h"
#include "app/window/WidgetText.h"
#include "app/window/WindowDrag.h"
#include "platform/Text.h"

namespace Vorlane {
namespace {

constexpr char kDebuggingHost[] = "localhost:8888";

template <typename Widget>
Widget* Control(const QWidget* window, const char* name) {
  return window->findChild<Widget*>(QString::fromUtf8(name));
}

QLabel* Label(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QLabel(QString::fromUtf8(caption), parent), name, geometry);
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QPushButton(QString::fromUtf8(caption), parent), name, geometry);
}

ImageButton* TitleButton(QWidget* parent, const char* name, QRect geometry,
                         QPixmap (*image)(QSize, ButtonLook)) {
  auto* button = new ImageButton(image(geometry.size(), ButtonLook::kResting), image(geometry.size(), ButtonLook::kLit),
                                 parent);
  return Place(button, name, geometry);
}

}  // namespace

MainWindow::MainWindow(CourseRunState& state)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), state_(state), dropReceiver_(new DropReceiver(this)) {
  setWindowTitle(QStringLiteral("Trelvo_Chrome_Extension"));
  move(50, 50);
  BuildTitleBar();
  BuildBody();
  BuildOutsideControls();
  ConnectHandlers();
  OnMainWindowCreated();
}

void MainWindow::BuildTitleBar() {
  auto* bar = Place(new QFrame(this), "外形框2", QRect(0, 0, 242, 32));
  Label(bar, "标签2", QRect(2, 6, 238, 18), " Trelvo_Chrome_Extension")->setFont(YaHeiFont());
  Label(bar, "标签11", QRect(8, 6, 184, 18), "")->setFont(HeiTiFont());
  TitleButton(bar, "图形按钮2", QRect(182, 0, 32, 24), MinimiseImage);
  TitleButton(bar, "图形按钮1", QRect(208, 0, 32, 24), CloseImage);
  auto* drag = new WindowDrag(this);
  drag->AddHandle(bar);
}

void MainWindow::BuildBody() {
  auto* body = Place(new QFrame(this), "外形框1", QRect(0, 30, 242, 90));
  Label(body, "标签1", QRect(8, 8, 226, 40), "please drag the chrome.exe here.")->setWordWrap(true);
  Button(body, "启动浏览器", QRect(8, 52, 88, 28), "run chrome");
  Button(body, "关于", QRect(101, 52, 63, 28), "about");
  Button(body, "开始循环", QRect(168, 52, 66, 28), "start");
  auto* log = Place(new QPlainTextEdit(body), "编辑框1", QRect(8, 90, 226, 104));
  log->setFont(YaHeiFont());
}

void MainWindow::BuildOutsideControls() {
  Button(this, "绑定浏览器", QRect(312, 88, 64, 28), "刷新");
  Place(new QListWidget(this), "列表框1", QRect(280, 24, 176, 40));
  Place(new QLineEdit(this), "编辑框2", QRect(424, 144, 24, 40))->setFont(YaHeiFont());
}

// The start button (开始循环) is the worker chain's and stays unconnected here.
void MainWindow::ConnectHandlers() {
  connect(Control<QAbstractButton>(this, "图形按钮2"), &QAbstractButton::clicked, this, [this] { OnMinimise(); });
  connect(Control<QAbstractButton>(this, "图形按钮1"), &QAbstractButton::clicked, this, [this] { OnClose(); });
  connect(Control<QPushButton>(this, "启动浏览器"), &QPushButton::clicked, this, [this] { OnRunBrowser(); });
  connect(Control<QPushButton>(this, "关于"), &QPushButton::clicked, this, [this] { OnAbout(); });
  connect(Control<QPushButton>(this, "绑定浏览器"), &QPushButton::clicked, this, [this] { OnRefreshTabs(); });
  connect(dropReceiver_, &DropReceiver::FilesDropped, this,
          [this](const std::vector<std::string>& files) { OnShortcutDropped(files.front()); });
}

void MainWindow::OnMainWindowCreated() {
  const QWidget* bar = Control<QFrame>(this, "外形框2");
  const QWidget* body = Control<QFrame>(this, "外形框1");
  resize(bar->width(), bar->height() + body->height() - 2);
  dropReceiver_->RegisterDropTarget(Control<QLabel>(this, "标签1"));
}

void MainWindow::OnShortcutDropped(const std::string& path) {
  const std::string target = ShortcutTarget(path);
  state_.browserPath = Platform::TextBefore(target, " --");
  if (state_.browserPath.empty()) state_.browserPath = target;
  Control<QLabel>(this, "标签1")->setText(QStringLiteral("press RUN CHROME then Start."));
}

void MainWindow::OnAbout() {
  AboutWindow about(this);
  about.exec();
}

void MainWindow::OnMinimise() { setWindowState(windowState() | Qt::WindowMinimized); }

void MainWindow::OnClose() {
  TerminateProcessById();
  std::abort();  // not reached: ending our own process cannot fail
}

void MainWindow::OnRefreshTabs() {
  TabList& tabs = *state_.tabList;
  tabs.SetHost(kDebuggingHost);
  setWindowTitle(QString::number(tabs.GetTabCount()));
  tabs.GetTabs(*state_.pageList);
  QListWidget* list = Control<QListWidget>(this, "列表框1");
  list->clear();
  for (const PageDom& page : *state_.pageList) list->addItem(FromProgramText(page.GetTitle()));
}

void MainWindow::OnRunBrowser() {
  const pid_t browser = RunProgram(state_.browserPath, kBrowserCommandLine, std::string());
  WaitForProcessWindow(browser);
}

}  // namespace Vorlane
