#include "x11/XRequests.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace Vorlane::Testing {

bool AskToClose(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

void SetClientList(const std::vector<unsigned long>& windows) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  if (windows.empty()) {
    XDeleteProperty(display, DefaultRootWindow(display), list);
  } else {
    XChangeProperty(display, DefaultRootWindow(display), list, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(windows.data()), static_cast<int>(windows.size()));
  }
  XCloseDisplay(display);
}

bool WindowSize(unsigned long window, int& width, int& height) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XWindowAttributes attributes{};
  const bool read = XGetWindowAttributes(display, window, &attributes) != 0;
  XCloseDisplay(display);
  width = attributes.width;
  height = attributes.height;
  return read;
}

}  // namespace Vorlane::Testing
