// Dropping files onto the status label: shell links, desktop launchers, the browser itself, and
// targets with options, each to the browser path and the status caption; files that are no
// regular file, names that are no UTF-8, and the actions a drop may take.
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "app/ProgramValues.h"
#include "app/system/Shortcut.h"
#include "app/window/MainWindow.h"
#include "support/ShellLink.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer writes the shadow of every allocation it frees, half a gigabyte for the 4 GB
// that a crafted shell link makes liblnk ask for, where the plain allocator only reserves it.
// Here an allocation beyond 2 GB fails as it does on a machine without the memory, so the
// sanitizer run checks liblnk's way out of a failed allocation under the same memory bound.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=2048";
}
#endif

namespace Vorlane {
namespace {

using Testing::LocalLinkInfo;
using Testing::NetworkLinkInfo;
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

std::string LinkTo(const TempFolder& folder, const char* name, const std::string& target) {
  std::filesystem::create_symlink(target, folder.Path(name));
  return folder.Path(name);
}

// A 152-byte link whose link-info size reads 0xF6000000: liblnk asks for about 4 GB before it
// checks that size against the file.
std::string HugeLinkInfo(const TempFolder& folder) {
  const QByteArray bytes = QByteArray::fromHex(
      "4c0000000114020000000000c0000000000000460200000020000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000001000000000000000000000000f6ffff3f0000001c000000010000001c0000002d00000000"
      "00000000003f0000000011000003000000cdab341210000000002f7573722f62696e2f6368726f6d69756d000000000000");
  return folder.Write("huge.lnk", bytes.toStdString());
}

const DropCase kDrops[] = {
    {"shell link to a local path",
     [](const TempFolder& f) { return Link(f, "Chromium.lnk", LocalLinkInfo("/usr/bin/chromium")); },
     Is("/usr/bin/chromium")},
    {"shell link to a Windows path, kept as it stands",
     [](const TempFolder& f) {
       return Link(f, "Google Chrome.lnk", LocalLinkInfo("C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe"));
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
    {"shell link whose name is no UTF-8",
     [](const TempFolder& f) { return Link(f, "bad\xff\xfe.lnk", LocalLinkInfo("/usr/bin/chromium")); },
     Is("/usr/bin/chromium")},
    {"symbolic link to a shell link, followed",
     [](const TempFolder& f) { return LinkTo(f, "via.lnk", Link(f, "real.lnk", LocalLinkInfo("/usr/bin/chromium"))); },
     Is("/usr/bin/chromium")},
    {"shell link that is a device", [](const TempFolder& f) { return LinkTo(f, "zero.lnk", "/dev/zero"); }, Is("")},
    {"desktop launcher that is a device", [](const TempFolder& f) { return LinkTo(f, "zero.desktop", "/dev/zero"); },
     Is("")},
    {"shell link that is a folder",
     [](const TempFolder& f) {
       std::filesystem::create_directory(f.Path("folder.lnk"));
       return f.Path("folder.lnk");
     },
     Is("")},
    {"shell link whose link-info size asks for 4 GB", HugeLinkInfo, Is("")},
    {"the browser program itself", Is("/usr/bin/chromium"), Is("/usr/bin/chromium")},
    {"a file with options in its name", [](const TempFolder& f) { return f.Write("chrome --kiosk --x", ""); },
     [](const TempFolder& f) { return f.Path("chrome"); }},
};

// The peak of our resident memory, in kB, from /proc.
long ResidentPeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// A file manager's text/uri-list: the path's bytes percent-encoded, whatever their charset.
QByteArray UriList(const std::vector<std::string>& paths) {
  QByteArray list;
  for (const std::string& path : paths) {
    list += path.find("://") != std::string::npos ? QByteArray::fromStdString(path)
                                                  : "file://" + QByteArray::fromStdString(path).toPercentEncoding("/");
    list += "\r\n";
  }
  return list;
}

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
  QLabel* Status() { return window_->Controls().status; }
  // A drop as the window system delivers it to the status label, from a source that offers
  // the given actions and, with Shift held, proposes a move. Gives the action taken, or
  // IgnoreAction when the drop was refused.
  Qt::DropAction Drop(const std::vector<std::string>& paths, Qt::DropActions offered = Qt::CopyAction,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), UriList(paths));
    QDragEnterEvent enter(QPoint(10, 10), offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(Status(), &enter);
    QDropEvent drop(QPointF(10, 10), offered, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(Status(), &drop);
    const bool taken = enter.isAccepted() && drop.isAccepted();
    EXPECT_EQ(enter.dropAction(), drop.dropAction());
    return taken ? drop.dropAction() : Qt::IgnoreAction;
  }

  CourseRunState state_;
  std::unique_ptr<MainWindow> window_;
};

// Each row also keeps our resident memory bounded: a link that makes liblnk ask for gigabytes
// may only reserve them, never touch them.
TEST_F(DropTest, EachDroppedFileGivesItsBrowserPathAndTheStatusCaption) {
  constexpr long kMostGrowthKb = 64 * 1024;
  const std::string path = getenv("PATH");
  for (const DropCase& c : kDrops) {
    TempFolder folder;
    const std::string dropped = c.makeFile(folder);
    state_.browserPath = "unchanged";
    Status()->setText(kAsked);
    const long peakBefore = ResidentPeakKb();
    EXPECT_EQ(Drop({dropped}), Qt::CopyAction) << c.what;
    EXPECT_LT(ResidentPeakKb() - peakBefore, kMostGrowthKb) << c.what;
    EXPECT_EQ(state_.browserPath, c.browserPath(folder)) << c.what;
    EXPECT_EQ(Status()->text(), QString(kDone)) << c.what;
    setenv("PATH", path.c_str(), 1);
  }
}

// A FIFO blocks whoever opens it for reading until a writer comes; a guard thread plays that
// writer, so the test ends even when the reader does open it, and says so.
TEST_F(DropTest, AFifoNamedAsAShortcutGivesAnEmptyTargetWithoutBeingOpened) {
  for (const char* name : {"x.lnk", "x.desktop"}) {
    TempFolder folder;
    const std::string fifo = folder.Path(name);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> dropped{false};
    std::atomic<bool> opened{false};
    std::thread guard([&] {
      while (!dropped) {
        // Opening to write without blocking succeeds only while someone holds it open to read.
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer != -1) {
          opened = true;
          close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    state_.browserPath = "unchanged";
    EXPECT_EQ(Drop({fifo}), Qt::CopyAction) << name;
    dropped = true;
    guard.join();
    EXPECT_FALSE(opened) << name << " was opened to read";
    EXPECT_EQ(state_.browserPath, "") << name;
  }
}

TEST_F(DropTest, ADropIsACopyOrALinkNeverAMove) {
  const struct {
    const char* what;
    Qt::DropActions offered;
    Qt::DropAction taken;
  } cases[] = {
      {"copy, move or link offered", Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction},
      {"move or link offered", Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
      {"link only offered", Qt::LinkAction, Qt::LinkAction},
      {"move only offered: refused", Qt::MoveAction, Qt::IgnoreAction},
  };
  QMimeData none;
  const QDropEvent probe(QPointF(), Qt::CopyAction | Qt::MoveAction, &none, Qt::LeftButton, Qt::ShiftModifier);
  ASSERT_EQ(probe.proposedAction(), Qt::MoveAction) << "with Shift held the source proposes a move";
  for (const auto& c : cases) {
    state_.browserPath = "before";
    EXPECT_EQ(Drop({"/usr/bin/chromium"}, c.offered, Qt::ShiftModifier), c.taken) << c.what;
    EXPECT_EQ(state_.browserPath, c.taken == Qt::IgnoreAction ? "before" : "/usr/bin/chromium") << c.what;
  }
}

TEST_F(DropTest, TheFirstLocalFileOfTheDropCounts) {
  Drop({"https://example.org/chrome.exe", "/usr/bin/chromium", "/usr/bin/true"});
  EXPECT_EQ(state_.browserPath, "/usr/bin/chromium");
}

TEST_F(DropTest, ADropWithoutALocalFileIsRefusedAndChangesNothing) {
  state_.browserPath = "before";
  EXPECT_EQ(Drop({"https://example.org/chrome.exe"}), Qt::IgnoreAction);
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
