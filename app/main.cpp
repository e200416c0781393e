// The start routine: prepares the platform, makes the program-wide values, registers the end
// routine that frees them, shows the main window and runs the message loop until the last window
// of the program has closed. The whole program runs inside it. The close button ends the process
// under it without the end routine (MainWindow::OnClose).
#include <cfenv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QString>

#include "app/CourseRun.h"
#include "app/MainWindow.h"
#include "app/ProgramValues.h"
#include "app/WidgetText.h"
#include "app/WindowSystem.h"

namespace {

// In the locale's charset, as everything the program writes.
void ReportNoStartWindow() {
  const std::string message = Vorlane::ToProgramText(QStringLiteral("载入启动窗口失败")) + "\n";
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::fesetenv(FE_DFL_ENV);
  // Qt would abort inside QApplication without a platform; we end with our own message instead.
  std::optional<QApplication> application;
  if (Vorlane::QtPlatformUsable(argc, argv)) application.emplace(argc, argv);

  Vorlane::CreateProgramValues();
  std::atexit(Vorlane::FreeProgramValues);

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
