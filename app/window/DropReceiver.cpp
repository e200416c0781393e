#include "app/window/DropReceiver.h"

#include <QByteArray>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace Vorlane {
namespace {

// The path's bytes as the file system has them: a URL carries a name that is no UTF-8 as
// percent-encoded bytes, which a decoded QString would turn into U+FFFD.
std::string LocalBytes(const QUrl& url) {
  const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(LocalBytes(url));
  }
  return files;
}

// Copy where the source offers it, else link; never move, which would let the source take the
// user's file away.
bool AcceptWithoutMoving(QDropEvent* event) {
  for (Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
    if (event->possibleActions() & action) {
      event->setDropAction(action);
      event->accept();
      return true;
    }
  }
  event->ignore();
  return false;
}

}  // namespace

DropReceiver::DropReceiver(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("拖放对象1")); }

void DropReceiver::RegisterDropTarget(QWidget* target) {
  target->setAcceptDrops(true);
  target->installEventFilter(this);
}

bool DropReceiver::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QObject::eventFilter(watched, event);
  }
  auto* drop = static_cast<QDropEvent*>(event);  // the base of the drag events too
  const std::vector<std::string> files = LocalFiles(drop->mimeData());
  if (files.empty()) {
    drop->ignore();
  } else if (AcceptWithoutMoving(drop) && type == QEvent::Drop) {
    emit FilesDropped(files);
  }
  return true;
}

}  // namespace Vorlane
