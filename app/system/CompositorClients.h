#pragma once
// Whether a process holds a connection to the session's Wayland compositor, seen from outside
// as the X11 window search sees windows: a native Wayland window has no X id, but its process
// must first connect to the compositor's socket.
//
// The kernel's unix-socket table (sock_diag) names the compositor's side of each connection by
// the socket's path and gives the inode of its peer; a process holds that peer when one of its
// descriptors, or one of a process below it, is that socket.
//
// Plain functions without state. Any thread; none throws. Failure: whatever cannot be read
// (no netlink, a process gone, another user's descriptors) counts as no connection.
#include <sys/types.h>

#include <string>

namespace Vorlane {

// The socket a Wayland client of the display named display connects to: the name itself when it
// is an absolute path, else that name in XDG_RUNTIME_DIR; empty when that is not set.
std::string CompositorSocketPath(const std::string& display);

// The compositor's socket of this session, from WAYLAND_DISPLAY; empty without a Wayland display.
std::string SessionCompositorSocket();

// True when processId or a process below it is connected to the unix socket bound to socketPath.
bool ConnectedToSocket(pid_t processId, const std::string& socketPath);

}  // namespace Vorlane
