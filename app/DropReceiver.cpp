#include "app/DropReceiver.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace Vorlane {
namespace {

QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.append(url.toLocalFile());
  }
  return files;
}

}  // namespace

DropReceiver::DropReceiver(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("拖放对象1")); }

void DropReceiver::RegisterDropTarget(QWidget* target) {
  target->setAcceptDrops(true);
  target->installEventFilter(this);
}

bool DropReceiver::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    auto* drag = static_cast<QDragMoveEvent*>(event);
    if (LocalFiles(drag->mimeData()).isEmpty()) {
      drag->ignore();
    } else {
      drag->acceptProposedAction();
    }
    return true;
  }
  if (event->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = LocalFiles(drop->mimeData());
    if (files.isEmpty()) {
      drop->ignore();
      return true;
    }
    drop->acceptProposedAction();
    emit FilesDropped(files);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace Vorlane
