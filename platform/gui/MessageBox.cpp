#include "platform/gui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Platform {
namespace {

QMessageBox::Icon QtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kStop:
      return QMessageBox::Critical;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void WriteToStandardError(std::string_view text, std::string_view caption) {
  std::string line(caption);
  line.append(" ").append(text).append("\n");
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// VORLANE_ANSWER_MESSAGE_BOXES set to anything but "" or "0": every box is answered at once and
// its text goes to standard error, so that tests can drive paths that end in a box.
bool AnswerAtOnce() {
  const char* setting = std::getenv("VORLANE_ANSWER_MESSAGE_BOXES");
  return setting != nullptr && setting[0] != '\0' && std::string_view(setting) != "0";
}

void ShowOnWindowThread(const QString& text, const QString& caption, MessageIcon icon) {
  QMessageBox box(QtIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace

void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  QCoreApplication* application = QCoreApplication::instance();
  if (AnswerAtOnce() || qobject_cast<QApplication*>(application) == nullptr) {
    WriteToStandardError(text, caption);
    return;
  }
  QString qtText = FromUtf8(text);
  QString qtCaption = FromUtf8(caption);
  if (QThread::currentThread() == application->thread()) {
    ShowOnWindowThread(qtText, qtCaption, icon);
    return;
  }
  QMetaObject::invokeMethod(
      application, [&] { ShowOnWindowThread(qtText, qtCaption, icon); }, Qt::BlockingQueuedConnection);
}

}  // namespace Platform
