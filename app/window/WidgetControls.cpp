#include "app/window/WidgetControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "app/window/MainWindow.h"
#include "platform/gui/MessageBox.h"

namespace Vorlane {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WidgetControls::WidgetControls(QWidget& window, QAbstractButton* startButton, QPlainTextEdit* logBox,
                               QLabel* statusLabel)
    : window_(&window), startButton_(startButton), logBox_(logBox), statusLabel_(statusLabel) {
  if (startButton_) {
    caption_ = startButton_->text().toStdString();
    enabled_ = startButton_->isEnabled();
  }
}

WidgetControls::WidgetControls(MainWindow& window)
    : WidgetControls(window, window.Controls().start, window.Controls().log, window.Controls().status) {}

template <class Change>
void WidgetControls::OnWindowThread(Change change) {
  if (QThread::currentThread() == window_->thread()) {
    change();
  } else {
    QMetaObject::invokeMethod(window_, change, Qt::QueuedConnection);
  }
}

std::string WidgetControls::StartCaption() {
  std::lock_guard lock(copyMutex_);
  return caption_;
}

void WidgetControls::SetStartCaption(const std::string& caption) {
  OnWindowThread([this, caption] {
    if (startButton_) startButton_->setText(FromUtf8(caption));
    std::lock_guard lock(copyMutex_);
    caption_ = caption;
  });
}

bool WidgetControls::StartEnabled() {
  std::lock_guard lock(copyMutex_);
  return enabled_;
}

void WidgetControls::SetStartEnabled(bool enabled) {
  OnWindowThread([this, enabled] {
    if (startButton_) startButton_->setEnabled(enabled);
    std::lock_guard lock(copyMutex_);
    enabled_ = enabled;
  });
}

void WidgetControls::AppendToLog(const std::string& text) {
  OnWindowThread([this, text] {
    if (!logBox_) return;
    QTextCursor cursor = logBox_->textCursor();
    cursor.movePosition(QTextCursor::End);
    logBox_->setTextCursor(cursor);
    logBox_->ensureCursorVisible();
    logBox_->insertPlainText(FromUtf8(text));
  });
}

void WidgetControls::SetStatus(const std::string& text, TextColour colour) {
  OnWindowThread([this, text, colour] {
    if (!statusLabel_) return;
    statusLabel_->setText(FromUtf8(text));
    QPalette palette = statusLabel_->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    statusLabel_->setPalette(palette);
  });
}

void WidgetControls::ShowMessage(const std::string& text) {
  // Queued after the changes above, so the box comes up once they show; the main window owns it
  // whichever window the user clicked into last.
  Platform::MessageBox(text, Platform::kDefaultMessageTitle, Platform::MessageIcon::kNone, window_);
}

}  // namespace Vorlane
