/*
 * Each function opens its own connection to the default display, does one job and closes it, so
 * nothing is shared between calls and the test needs no connection of its own. XCloseDisplay also
 * flushes what is still queued, which is why no function calls XFlush. The bool results tell of a
 * missing display or a failed Xlib call, not of how the program under test reacted.
 */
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
  // With no event mask the server sends the event to the client that created the window, whatever
  // events that client selected.
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

bool ClickAt(unsigned long window, int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  bool sent = true;
  for (const int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    // The state field holds the buttons as they were just before the event: none at the press,
    // button 1 at the release.
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    event.xbutton.same_screen = True;
    event.xbutton.time = CurrentTime;
    Window child = 0;
    XTranslateCoordinates(display, window, event.xbutton.root, x, y, &event.xbutton.x_root, &event.xbutton.y_root,
                          &child);
    const long mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
    sent = XSendEvent(display, window, True, mask, &event) != 0 && sent;
  }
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
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits, so the
    // vector's elements pass unconverted.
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
  // Without a display the outputs keep the caller's values, as the early return comes before this.
  width = attributes.width;
  height = attributes.height;
  return read;
}

}  // namespace Vorlane::Testing
