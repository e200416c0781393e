// Dropping files onto the status label: shell links, desktop launchers, the browser itself, and
// targets with options, each to the browser path and the status caption.
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <stdlib.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "app/MainWindow.h"
#include "app/ProgramValues.h"
#include "app/Shortcut.h"
#include "support/ShellLink.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace Vorlane {
namespace {

using Testing::NetworkLinkInfo;
using Testing::LocalLinkInfo;
using Testing::TempFolder;
using Testing::WriteShellLink;

constexpr char kAsked[] = "please drag the chrome.exe here.";
constexpr char kDone[] = "press RUN CHROME then Start.";

struct DropCase {
  const char* what;
  std::function<std::string(const TempFolder&)> makeFile;  // gives the dropped path
  std::function<std::string(const TempFolder&)> browserPath;
};

std::string Link(const TempFolder& folder, const char* name, const std::vector<uint8_t>& info) {
  WriteShellLink(folder.Path(name), info);
  return folder.Path(name);
}

std::function<std::string(const TempFolder&)> Is(std::string path) {
  return [path](const TempFolder&) { return path; };
}

const DropCase kDrops[] = {
    {"shell link to a local path",
     [](const TempFolder& f) { return Link(f, "Chromium.lnk", LocalLinkInfo("/usr/bin/chromium")); },
     Is("/usr/bin/chromium")},
    {"shell link to a Windows path, kept as it stands",
     [](const TempFolder& f) {
       return Link(f, "Google Chrome.lnk",
                   LocalLinkInfo("C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe"));
     },
     Is("C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe")},
    {"shell link to a network share",
     [](const TempFolder& f) {
       return Link(f, "share.lnk", NetworkLinkInfo("\\\\server\\apps", "chrome\\chrome.exe"));
     },
     Is("\\\\server\\apps\\chrome\\chrome.exe")},
    {"shell link whose local path carries options",
     [](const TempFolder& f) { return Link(f, "opts.lnk", LocalLinkInfo("/opt/chrome/chrome --profile-directory=A")); },
     Is("/opt/chrome/chrome")},
    {"name ending in lnk without the dot",
     [](const TempFolder& f) { return Link(f, "chromelnk", LocalLinkInfo("/usr/bin/chromium")); },
     Is("/usr/bin/chromium")},
    {"unreadable shell link", [](const TempFolder& f) { return f.Write("broken.lnk", "not a shell link at all"); },
     Is("")},
    {"shell link that is not there", [](const TempFolder& f) { return f.Path("missing.lnk"); }, Is("")},
    {"desktop launcher with field codes",
     [](const TempFolder& f) {
       return f.Write("chromium.desktop",
                      "[Desktop Entry]\nType=Application\nName=Chromium\n"
                      "Exec=/usr/bin/chromium --incognito %U\nTryExec=/nowhere/chromium\n");
     },
     Is("/usr/bin/chromium")},
    {"desktop launcher with a quoted program and a field code first",
     [](const TempFolder& f) {
       return f.Write("quoted.desktop",
                      "[Desktop Entry]\nType=Application\nName=Q\nExec=%f \"/opt/my browser/chrome\" %F\n");
     },
     Is("/opt/my browser/chrome")},
    {"desktop launcher naming a program on PATH",
     [](const TempFolder& f) {
       // The case's folder leads PATH while it runs.
       f.Write("vorlane-browser", "#!/bin/sh\n");
       std::filesystem::permissions(f.Path("vorlane-browser"), std::filesystem::perms::owner_all);
       setenv("PATH", (f.Path(".") + ":" + getenv("PATH")).c_str(), 1);
       return f.Write("bare.desktop", "[Desktop Entry]\nType=Application\nName=S\nExec=vorlane-browser %u\n");
     },
     [](const TempFolder& f) { return f.Path("./vorlane-browser"); }},
    {"desktop launcher naming a program found nowhere",
     [](const TempFolder& f) {
       return f.Write("nowhere.desktop", "[Desktop Entry]\nType=Application\nName=S\nExec=no-such-browser-xyz\n");
     },
     Is("no-such-browser-xyz")},
    {"desktop launcher without Exec",
     [](const TempFolder& f) { return f.Write("noexec.desktop", "[Desktop Entry]\nType=Application\nName=N\n"); },
     Is("")},
    {"unreadable desktop launcher", [](const TempFolder& f) { return f.Write("bad.desktop", "\x01\x02 no group"); },
     Is("")},
    {"the browser program itself", Is("/usr/bin/chromium"), Is("/usr/bin/chromium")},
    {"a file with options in its name", [](const TempFolder& f) { return f.Write("chrome --kiosk --x", ""); },
     [](const TempFolder& f) { return f.Path("chrome"); }},
};

class DropTest : public ::testing::Test {
 protected:
  DropTest() {
    Testing::TestApplication();
    CreateInOrder(state_);
    window_ = std::make_unique<MainWindow>(state_);
  }
  ~DropTest() override {
    window_.reset();
    FreeInOrder(state_);
  }
  QLabel* Status() { return window_->findChild<QLabel*>(QStringLiteral("标签1")); }
  // A drop as the window system delivers it to the status label.
  bool Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Status(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Status(), &drop);
    return enter.isAccepted() && drop.isAccepted();
  }

  CourseRunState state_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(DropTest, EachDroppedFileGivesItsBrowserPathAndTheStatusCaption) {
  const std::string path = getenv("PATH");
  for (const DropCase& c : kDrops) {
    TempFolder folder;
    const std::string dropped = c.makeFile(folder);
    state_.browserPath = "unchanged";
    Status()->setText(kAsked);
    EXPECT_TRUE(Drop({QUrl::fromLocalFile(QString::fromStdString(dropped))})) << c.what;
    EXPECT_EQ(state_.browserPath, c.browserPath(folder)) << c.what;
    EXPECT_EQ(Status()->text(), QString(kDone)) << c.what;
    setenv("PATH", path.c_str(), 1);
  }
}

TEST_F(DropTest, TheFirstLocalFileOfTheDropCounts) {
  Drop({QUrl("https://example.org/chrome.exe"), QUrl::fromLocalFile("/usr/bin/chromium"),
        QUrl::fromLocalFile("/usr/bin/true")});
  EXPECT_EQ(state_.browserPath, "/usr/bin/chromium");
}

TEST_F(DropTest, ADropWithoutALocalFileIsRefusedAndChangesNothing) {
  state_.browserPath = "before";
  EXPECT_FALSE(Drop({QUrl("https://example.org/chrome.exe")}));
  EXPECT_EQ(state_.browserPath, "before");
  EXPECT_EQ(Status()->text(), QString(kAsked));
}

TEST_F(DropTest, ATargetStartingWithOptionsIsKeptWhole) {
  window_->OnShortcutDropped(" --kiosk");
  EXPECT_EQ(state_.browserPath, " --kiosk");
  window_->OnShortcutDropped("/a/b --c --d");
  EXPECT_EQ(state_.browserPath, "/a/b");
  window_->OnShortcutDropped("/a/b -- c");
  EXPECT_EQ(state_.browserPath, "/a/b");
  window_->OnShortcutDropped("/a/b--c");
  EXPECT_EQ(state_.browserPath, "/a/b--c");
}

}  // namespace
}  // namespace Vorlane
