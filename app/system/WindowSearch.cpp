#include "app/system/WindowSearch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Vorlane {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Swallows the X errors of a scan: a window may go between listing and reading it.
class QuietErrors {
 public:
  explicit QuietErrors(Display* display) : display_(display), previous_(XSetErrorHandler(IgnoreError)) {}
  ~QuietErrors() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }

 private:
  Display* display_;
  XErrorHandler previous_;
};

// A property's items, at most 4096 of them; empty when absent or of another type.
struct Property {
  Property(Display* display, Window window, Atom name, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long after = 0;
    if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actualType, &format, &count, &after, &data) !=
            Success ||
        actualType != type) {
      count = 0;
    }
  }
  ~Property() {
    if (data != nullptr) XFree(data);
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  std::string Text() const { return count == 0 ? std::string() : std::string(reinterpret_cast<char*>(data), count); }

  unsigned char* data = nullptr;
  unsigned long count = 0;
};

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

std::vector<Window> Children(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
    result.assign(children, children + count);
  }
  if (children != nullptr) XFree(children);
  return result;
}

void AddManagedBelow(Display* display, Window window, Atom wmState, std::vector<unsigned long>& ids) {
  for (Window child : Children(display, window)) {
    if (Property(display, child, wmState, wmState).count != 0) ids.push_back(child);
    AddManagedBelow(display, child, wmState, ids);
  }
}

}  // namespace

WindowSearch::WindowSearch() : display_(XOpenDisplay(nullptr)) {}

WindowSearch::~WindowSearch() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<ClientWindow> WindowSearch::Scan() {
  std::vector<ClientWindow> windows;
  if (display_ == nullptr) return windows;
  QuietErrors quiet(display_);
  for (unsigned long id : ClientIds()) windows.push_back(Read(id));
  return windows;
}

std::vector<unsigned long> WindowSearch::ClientIds() {
  const Window root = DefaultRootWindow(display_);
  Property list(display_, root, Intern(display_, "_NET_CLIENT_LIST"), XA_WINDOW);
  std::vector<unsigned long> ids;
  if (list.count != 0) {
    const auto* items = reinterpret_cast<const unsigned long*>(list.data);  // format 32 comes as long
    ids.assign(items, items + list.count);
    return ids;
  }
  const Atom wmState = Intern(display_, "WM_STATE");
  for (Window top : Children(display_, root)) {
    ids.push_back(top);
    AddManagedBelow(display_, top, wmState, ids);
  }
  return ids;
}

ClientWindow WindowSearch::Read(unsigned long id) {
  ClientWindow window;
  window.id = id;
  Property pid(display_, id, Intern(display_, "_NET_WM_PID"), XA_CARDINAL);
  if (pid.count != 0) window.processId = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(pid.data));
  window.title = Property(display_, id, Intern(display_, "_NET_WM_NAME"), Intern(display_, "UTF8_STRING")).Text();
  if (window.title.empty()) window.title = Property(display_, id, XA_WM_NAME, XA_STRING).Text();
  window.className = Property(display_, id, XA_WM_CLASS, XA_STRING).Text();
  XWindowAttributes attributes;
  window.viewable = XGetWindowAttributes(display_, id, &attributes) != 0 && attributes.map_state == IsViewable;
  return window;
}

bool DisplayAnswers(const char* name) {
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace Vorlane
