#pragma once
// What a file dropped onto the main window names as the browser: a Windows shell link (a name
// ending in "lnk") is read with liblnk, a desktop launcher (a name ending in ".desktop") with
// GLib's desktop-entry reader, and any other file is taken as the browser itself. Paths are the
// file system's bytes; targets are texts in the program's charset. Any thread; none throws.
// Only a regular file (links followed) of at most a megabyte is read, so a FIFO or a device
// never blocks the caller. A file that cannot be read as what its name says gives the empty
// target.
#include <string>

namespace Vorlane {

// The shell link's local path; without one, the network path its link information names.
std::string ReadShortcut(const std::string& path);

// The program of the launcher's Exec line, unquoted, its field codes dropped; a program given
// without a folder is looked up on PATH (kept as it stands when it is not found there).
std::string ReadDesktopEntry(const std::string& path);

// The target by the name's ending, as above.
std::string ShortcutTarget(const std::string& path);

}  // namespace Vorlane
