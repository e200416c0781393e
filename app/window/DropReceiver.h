#pragma once
// The drag-and-drop receiver of the main window (拖放对象1): it has no form of its own and
// raises FilesDropped with the local files of a drop on a widget registered as its drop target.
// A drop is taken as a copy, or as a link where the source offers no copy, never as a move.
// A Qt child of the window that owns it. Window thread only. A drop without a local file, or
// one that the source offers only to move, is refused and raises nothing.
#include <QObject>

#include <string>
#include <vector>

class QWidget;

namespace Vorlane {

class DropReceiver : public QObject {
  Q_OBJECT

 public:
  explicit DropReceiver(QObject* parent);

  // Makes target accept file drops and hand them to this receiver.
  void RegisterDropTarget(QWidget* target);

 signals:
  // In the drop's order, never empty; each path as the file system's bytes.
  void FilesDropped(const std::vector<std::string>& localFiles);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace Vorlane
