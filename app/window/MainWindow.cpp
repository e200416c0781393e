#include "app/window/MainWindow.h"

#include <cstdlib>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/DebuggingAddress.h"
#include "app/system/BrowserProcess.h"
#include "app/system/Shortcut.h"
#include "app/window/AboutWindow.h"
#include "app/window/ButtonImages.h"
#include "app/window/CaptionFonts.h"
#include "app/window/DropReceiver.h"
#include "app/window/ImageButton.h"
#include "app/window/WidgetPlacement.h"
#include "app/window/WidgetText.h"
#include "app/window/WindowDrag.h"
#include "platform/Text.h"

namespace Vorlane {
namespace {

QLabel* Label(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QLabel(QString::fromUtf8(caption), parent), name, geometry);
}

QPushButton* Button(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QPushButton(QString::fromUtf8(caption), parent), name, geometry);
}

ImageButton* TitleButton(QWidget* parent, const char* name, QRect geometry, QPixmap (*image)(QSize, ButtonLook)) {
  auto* button =
      new ImageButton(image(geometry.size(), ButtonLook::kResting), image(geometry.size(), ButtonLook::kLit), parent);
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
  auto* bar = controls_.titleBar = Place(new QFrame(this), "外形框2", QRect(0, 0, 242, 32));
  Label(bar, "标签2", QRect(2, 6, 238, 18), " Trelvo_Chrome_Extension")->setFont(YaHeiFont());
  Label(bar, "标签11", QRect(8, 6, 184, 18), "")->setFont(HeiTiFont());
  controls_.minimise = TitleButton(bar, "图形按钮2", QRect(182, 0, 32, 24), MinimiseImage);
  controls_.close = TitleButton(bar, "图形按钮1", QRect(208, 0, 32, 24), CloseImage);
  auto* drag = new WindowDrag(this);
  drag->AddHandle(bar);
}

void MainWindow::BuildBody() {
  auto* body = controls_.body = Place(new QFrame(this), "外形框1", QRect(0, 30, 242, 90));
  controls_.status = Label(body, "标签1", QRect(8, 8, 226, 40), "please drag the chrome.exe here.");
  controls_.status->setWordWrap(true);
  controls_.runBrowser = Button(body, "启动浏览器", QRect(8, 52, 88, 28), "run chrome");
  controls_.about = Button(body, "关于", QRect(101, 52, 63, 28), "about");
  controls_.start = Button(body, "开始循环", QRect(168, 52, 66, 28), "start");
  controls_.log = Place(new QPlainTextEdit(body), "编辑框1", QRect(8, 90, 226, 104));
  controls_.log->setFont(YaHeiFont());
}

void MainWindow::BuildOutsideControls() {
  controls_.refresh = Button(this, "绑定浏览器", QRect(312, 88, 64, 28), "刷新");
  controls_.tabs = Place(new QListWidget(this), "列表框1", QRect(280, 24, 176, 40));
  Place(new QLineEdit(this), "编辑框2", QRect(424, 144, 24, 40))->setFont(YaHeiFont());
}

// The start button (开始循环) is the worker chain's and stays unconnected here.
void MainWindow::ConnectHandlers() {
  connect(controls_.minimise, &QAbstractButton::clicked, this, [this] { OnMinimise(); });
  connect(controls_.close, &QAbstractButton::clicked, this, [this] { OnClose(); });
  connect(controls_.runBrowser, &QPushButton::clicked, this, [this] { OnRunBrowser(); });
  connect(controls_.about, &QPushButton::clicked, this, [this] { OnAbout(); });
  connect(controls_.refresh, &QPushButton::clicked, this, [this] { OnRefreshTabs(); });
  connect(dropReceiver_, &DropReceiver::FilesDropped, this,
          [this](const std::vector<std::string>& files) { OnShortcutDropped(files.front()); });
}

void MainWindow::OnMainWindowCreated() {
  const QWidget* bar = controls_.titleBar;
  const QWidget* body = controls_.body;
  resize(bar->width(), bar->height() + body->height() - 2);
  dropReceiver_->RegisterDropTarget(controls_.status);
}

void MainWindow::OnShortcutDropped(const std::string& path) {
  const std::string target = ShortcutTarget(path);
  state_.browserPath = Platform::TextBefore(target, " --");
  if (state_.browserPath.empty()) state_.browserPath = target;
  controls_.status->setText(QStringLiteral("press RUN CHROME then Start."));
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
  QListWidget* list = controls_.tabs;
  list->clear();
  for (const PageDom& page : *state_.pageList) list->addItem(FromProgramText(page.GetTitle()));
}

void MainWindow::OnRunBrowser() {
  const pid_t browser = RunProgram(state_.browserPath, kBrowserCommandLine, std::string());
  WaitForProcessWindow(browser);
}

}  // namespace Vorlane
