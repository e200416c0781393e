#include "app/system/CompositorClients.h"

#include <dirent.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>  // the attribute walk of the replies
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Vorlane {
namespace {

using Inodes = std::unordered_set<unsigned long>;

// The peers of every socket bound to path, that is the far ends of the connections it accepted.
Inodes PeersOfSocketsAt(const std::string& path) {
  Inodes peers;
  const int netlink = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (netlink == -1) return peers;
  struct {
    nlmsghdr header;
    unix_diag_req request;
  } ask = {};
  ask.header.nlmsg_len = sizeof ask;
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  ask.request.sdiag_family = AF_UNIX;
  ask.request.udiag_states = ~0u;
  ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_PEER;
  bool done = send(netlink, &ask, sizeof ask, 0) != static_cast<ssize_t>(sizeof ask);
  alignas(nlmsghdr) char buffer[32768];
  while (!done) {
    ssize_t got = recv(netlink, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(message, got);
         message = NLMSG_NEXT(message, got)) {
      if (message->nlmsg_type == NLMSG_DONE || message->nlmsg_type == NLMSG_ERROR) {
        done = true;
        break;
      }
      const auto* diag = static_cast<const unix_diag_msg*>(NLMSG_DATA(message));
      int left = static_cast<int>(message->nlmsg_len - NLMSG_LENGTH(sizeof *diag));
      bool named = false;
      unsigned long peer = 0;
      for (auto* attribute = reinterpret_cast<rtattr*>(const_cast<unix_diag_msg*>(diag) + 1); RTA_OK(attribute, left);
           attribute = RTA_NEXT(attribute, left)) {
        std::string_view payload(static_cast<const char*>(RTA_DATA(attribute)), RTA_PAYLOAD(attribute));
        if (attribute->rta_type == UNIX_DIAG_NAME) {
          if (!payload.empty() && payload.front() != '\0' && payload.back() == '\0') payload.remove_suffix(1);
          named = payload == path;  // a path name comes with its NUL; an abstract one starts with one
        }
        if (attribute->rta_type == UNIX_DIAG_PEER && payload.size() == sizeof(uint32_t)) {
          uint32_t inode = 0;
          std::memcpy(&inode, payload.data(), sizeof inode);
          peer = inode;
        }
      }
      if (named && peer != 0) peers.insert(peer);
    }
  }
  close(netlink);
  return peers;
}

// Calls each with the name of every entry of a /proc folder but "." and "..".
void ForEachEntry(const std::string& folder, const std::function<void(const char*)>& each) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) each(entry->d_name);
  }
  closedir(listing);
}

// The process and every process below it, from the children each of their threads started
// (/proc/PID/task/TID/children); only the process itself where the kernel does not list them.
std::vector<pid_t> ProcessTree(pid_t root) {
  std::vector<pid_t> tree{root};
  for (size_t i = 0; i < tree.size(); ++i) {
    const std::string tasks = "/proc/" + std::to_string(tree[i]) + "/task";
    ForEachEntry(tasks, [&](const char* thread) {
      std::ifstream children(tasks + "/" + thread + "/children");
      for (pid_t child = 0; children >> child;) tree.push_back(child);
    });
  }
  return tree;
}

bool HoldsSocket(pid_t pid, const Inodes& sockets) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  bool holds = false;
  ForEachEntry(folder, [&](const char* name) {
    char target[64];
    const ssize_t size = readlink((folder + "/" + name).c_str(), target, sizeof target - 1);
    if (holds || size <= 0) return;
    target[size] = '\0';
    unsigned long inode = 0;
    holds = sscanf(target, "socket:[%lu]", &inode) == 1 && sockets.count(inode) != 0;
  });
  return holds;
}

}  // namespace

std::string CompositorSocketPath(const std::string& display) {
  if (!display.empty() && display.front() == '/') return display;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return std::string();
  return std::string(runtime) + "/" + display;
}

std::string SessionCompositorSocket() {
  const char* display = getenv("WAYLAND_DISPLAY");
  return display == nullptr || *display == '\0' ? std::string() : CompositorSocketPath(display);
}

bool ConnectedToSocket(pid_t processId, const std::string& socketPath) {
  if (processId <= 0 || socketPath.empty()) return false;
  const Inodes clients = PeersOfSocketsAt(socketPath);
  if (clients.empty()) return false;
  for (pid_t pid : ProcessTree(processId)) {
    if (HoldsSocket(pid, clients)) return true;
  }
  return false;
}

}  // namespace Vorlane
