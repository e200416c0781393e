// The start routine: prepares the platform, makes the program-wide values, shows the main window
// and runs the message loop until the last window of the program has closed. The end routine
// frees the values when the routine is left, on every way out: after the loop, the run and the
// window gone, and while the networking library's threads still work, which a link's close needs.
// The close button ends the process under it without the end routine (MainWindow::OnClose).
#include <cfenv>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include <QApplication>
#include <QString>

#include "app/ProgramValues.h"
#include "app/system/WindowSystem.h"
#include "app/window/CourseRun.h"
#include "app/window/MainWindow.h"
#include "app/window/WidgetText.h"

namespace {

// In the locale's charset, as everything the program writes.
void ReportNoStartWindow() {
  const std::string message = Vorlane::ToProgramText(QStringLiteral("载入启动窗口失败")) + "\n";
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
}

// The end routine, held for the start routine's scope rather than by atexit, which would run it
// after the libraries' own exit clean-up.
struct EndRoutine {
  EndRoutine() = default;
  EndRoutine(const EndRoutine&) = delete;
  EndRoutine& operator=(const EndRoutine&) = delete;
  ~EndRoutine() { Vorlane::FreeProgramValues(); }
};

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::fesetenv(FE_DFL_ENV);
  // Qt would abort inside QApplication without a platform; we end with our own message instead.
  std::optional<QApplication> application;
  if (Vorlane::QtPlatformUsable(argc, argv)) application.emplace(argc, argv);

  Vorlane::CreateProgramValues();
  const EndRoutine endRoutine;  // after the application, so the values go before it

  if (!application) {
    ReportNoStartWindow();
    return 1;
  }
  Vorlane::MainWindow window(Vorlane::ProgramValues());
  Vorlane::CourseRun run(window, Vorlane::ProgramValues());  // the start button's walk; ends before the window
  window.show();
  application->exec();
  return 0;
}
