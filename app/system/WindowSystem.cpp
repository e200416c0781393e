#include "app/system/WindowSystem.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include "app/system/CompositorClients.h"
#include "app/system/WindowSearch.h"
#include "platform/Loader.h"

namespace Vorlane {
namespace {

QString Environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

QString Argument(int argc, char** argv, const char* option) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return QString::fromLocal8Bit(argv[i + 1]);
  }
  return QString();
}

QString ChosenPlatforms(int argc, char** argv) {
  QString chosen = Argument(argc, argv, "-platform");
  if (chosen.isEmpty()) chosen = Environment("QT_QPA_PLATFORM");
  if (!chosen.isEmpty()) return chosen;
  return Environment("XDG_SESSION_TYPE") == QLatin1String("wayland") ? QStringLiteral("wayland;xcb")
                                                                     : QStringLiteral("xcb");
}

QStringList PluginFolders(int argc, char** argv) {
  QStringList folders;
  const QString argumentPath = Argument(argc, argv, "-platformpluginpath");
  if (!argumentPath.isEmpty()) folders << argumentPath;
  const QString platformPath = Environment("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!platformPath.isEmpty()) folders << platformPath;
  for (const QString& path : Environment("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    folders << path + QStringLiteral("/platforms");
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  folders << QString::fromStdString(Platform::ProgramDirectory()) + QStringLiteral("platforms");
  return folders;
}

bool PluginHasKey(const QString& file, const QString& key) {
  const QJsonObject meta = QPluginLoader(file).metaData().value(QStringLiteral("MetaData")).toObject();
  for (const auto& value : meta.value(QStringLiteral("Keys")).toArray()) {
    if (value.toString().compare(key, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool PluginInstalled(const QStringList& folders, const QString& key) {
  for (const QString& folder : folders) {
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files)) {
      if (PluginHasKey(folder + QLatin1Char('/') + name, key)) return true;
    }
  }
  return false;
}

bool XDisplayAnswers(int argc, char** argv) {
  const QByteArray named = Argument(argc, argv, "-display").toLocal8Bit();
  return DisplayAnswers(named.isEmpty() ? nullptr : named.constData());
}

bool CompositorAnswers() {
  const char* display = getenv("WAYLAND_DISPLAY");
  const std::string path = CompositorSocketPath(display != nullptr && *display != '\0' ? display : "wayland-0");
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socketFd < 0) return false;
  const bool answers = connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(socketFd);
  return answers;
}

bool EntryUsable(const QString& entry, const QStringList& folders, int argc, char** argv) {
  const QString key = entry.section(QLatin1Char(':'), 0, 0);  // "offscreen:option=..." -> "offscreen"
  if (key.isEmpty() || !PluginInstalled(folders, key)) return false;
  if (key.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0) return XDisplayAnswers(argc, argv);
  if (key.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive)) return CompositorAnswers();
  return true;
}

}  // namespace

bool QtPlatformUsable(int argc, char** argv) {
  const QStringList folders = PluginFolders(argc, argv);
  for (const QString& entry : ChosenPlatforms(argc, argv).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (EntryUsable(entry, folders, argc, argv)) return true;
  }
  return false;
}

}  // namespace Vorlane
