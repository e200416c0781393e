#include "platform/gui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWidget>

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

// Owned by the caller's window when it still exists, so the box stays with it whatever window
// the user clicked last.
void ShowOnWindowThread(const QString& text, const QString& caption, MessageIcon icon, QPointer<QWidget> owner,
                        bool ownerGiven) {
  QWidget* parent = ownerGiven ? owner.data() : QApplication::activeWindow();
  QMessageBox box(QtIcon(icon), caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

void MessageBox(std::string_view text, std::string_view caption, MessageIcon icon, QWidget* owner) {
  QCoreApplication* application = QCoreApplication::instance();
  if (AnswerAtOnce() || qobject_cast<QApplication*>(application) == nullptr) {
    WriteToStandardError(text, caption);
    return;
  }
  QString qtText = FromUtf8(text);
  QString qtCaption = FromUtf8(caption);
  const QPointer<QWidget> kept(owner);  // made here: the pointer is the caller's until the hand-over
  const auto show = [&] { ShowOnWindowThread(qtText, qtCaption, icon, kept, owner != nullptr); };
  if (QThread::currentThread() == application->thread()) {
    show();
    return;
  }
  QMetaObject::invokeMethod(application, show, Qt::BlockingQueuedConnection);
}

}  // namespace Platform
