#pragma once
// The test binary's one QApplication, made on first use with the platform the environment names
// (ctest sets offscreen) and kept until the process ends. Call from the test thread only.
#include <QApplication>

namespace Vorlane::Testing {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "vorlane_test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

}  // namespace Vorlane::Testing
