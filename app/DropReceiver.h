#pragma once
// The drag-and-drop receiver of the main window (拖放对象1): it has no form of its own and
// raises FilesDropped with the local files of a drop on a widget registered as its drop target.
// A Qt child of the window that owns it. Window thread only. A drop without a local file is
// refused and raises nothing.
#include <QObject>
#include <QStringList>

class QWidget;

namespace Vorlane {

class DropReceiver : public QObject {
  Q_OBJECT

 public:
  explicit DropReceiver(QObject* parent);

  // Makes target accept file drops and hand them to this receiver.
  void RegisterDropTarget(QWidget* target);

 signals:
  void FilesDropped(const QStringList& localFiles);  // in the drop's order, never empty

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace Vorlane
