#pragma once
// Whether Qt can open its platform here, found out before QApplication is made: Qt aborts the
// process when its platform plugin is missing or cannot connect, so the start routine asks first
// and reports its own failure instead.
//
// The platform is chosen as Qt chooses it: "-platform NAME" among the arguments, else
// QT_QPA_PLATFORM, else the session's type, else xcb; a ';'-separated list is usable when one of
// its entries is. An entry is usable when a platform plugin with its key is installed where Qt
// looks (QT_QPA_PLATFORM_PLUGIN_PATH, QT_PLUGIN_PATH, Qt's own plugin folder, the program's
// folder) and, for xcb and wayland, the display or compositor answers.
// Any thread, before QApplication exists; none throws.
namespace Vorlane {

bool QtPlatformUsable(int argc, char** argv);

}  // namespace Vorlane
