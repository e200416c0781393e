#include "app/system/Shortcut.h"

#include <fcntl.h>
#include <glib.h>
#include <liblnk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/Utf8Text.h"

namespace Vorlane {
namespace {

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// liblnk and desktop entries give UTF-8; the program keeps its own charset.
std::string FromUtf8(const char* text) { return Platform::Utf8ToAnsi(text); }

// Real shortcuts and launchers are a few kilobytes; anything far larger is no shortcut.
constexpr off_t kMostShortcutBytes = 1 << 20;

// A regular file (links followed) of at most kMostShortcutBytes, held open for a reader that
// wants a path: /proc's name of our descriptor opens that very file, so a FIFO or device swapped
// in after the check cannot block the reader. Anything else is refused before it is opened.
class RegularFile {
 public:
  explicit RegularFile(const std::string& path) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ != -1 && (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMostShortcutBytes)) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RegularFile() {
    if (fd_ != -1) close(fd_);
  }
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ != -1; }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_ = -1;
};

using LnkSizeGetter = int (*)(liblnk_file_t*, size_t*, liblnk_error_t**);
using LnkTextGetter = int (*)(liblnk_file_t*, uint8_t*, size_t, liblnk_error_t**);

// One UTF-8 path of the link; empty when the link has none.
std::string LinkPath(liblnk_file_t* file, LnkSizeGetter getSize, LnkTextGetter getText) {
  liblnk_error_t* error = nullptr;
  size_t size = 0;
  std::string path;
  if (getSize(file, &size, &error) == 1 && size > 1) {
    std::vector<uint8_t> text(size);
    if (getText(file, text.data(), size, &error) == 1) path = FromUtf8(reinterpret_cast<const char*>(text.data()));
  }
  liblnk_error_free(&error);
  return path;
}

bool IsFieldCode(std::string_view word) { return word.size() == 2 && word[0] == '%' && word[1] != '%'; }

// The first word of an Exec line that is not a field code, with "%%" read as "%".
std::string ExecProgram(const char* exec) {
  gint count = 0;
  gchar** words = nullptr;
  std::string program;
  if (g_shell_parse_argv(exec, &count, &words, nullptr)) {
    for (gint i = 0; i < count && program.empty(); ++i) {
      if (IsFieldCode(words[i])) continue;
      for (const char* c = words[i]; *c != '\0'; ++c) {
        program.push_back(*c);
        if (c[0] == '%' && c[1] == '%') ++c;
      }
    }
    g_strfreev(words);
  }
  return program;
}

std::string OnPath(const std::string& program) {
  if (program.empty() || program.find('/') != std::string::npos) return program;
  gchar* found = g_find_program_in_path(program.c_str());
  if (found == nullptr) return program;
  std::string path(found);
  g_free(found);
  return path;
}

}  // namespace

std::string ReadShortcut(const std::string& path) {
  const RegularFile regular(path);
  if (!regular.IsOpen()) return std::string();
  liblnk_file_t* file = nullptr;
  liblnk_error_t* error = nullptr;
  std::string target;
  if (liblnk_file_initialize(&file, &error) == 1) {
    if (liblnk_file_open(file, regular.Path().c_str(), LIBLNK_OPEN_READ, &error) == 1) {
      target = LinkPath(file, liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
      if (target.empty()) {
        target = LinkPath(file, liblnk_file_get_utf8_network_path_size, liblnk_file_get_utf8_network_path);
      }
      liblnk_file_close(file, nullptr);
    }
    liblnk_file_free(&file, nullptr);
  }
  liblnk_error_free(&error);
  return target;
}

std::string ReadDesktopEntry(const std::string& path) {
  const RegularFile regular(path);
  if (!regular.IsOpen()) return std::string();
  GKeyFile* entry = g_key_file_new();
  std::string program;
  if (g_key_file_load_from_file(entry, regular.Path().c_str(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(entry, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr);
    if (exec != nullptr) program = FromUtf8(OnPath(ExecProgram(exec)).c_str());
    g_free(exec);
  }
  g_key_file_free(entry);
  return program;
}

std::string ShortcutTarget(const std::string& path) {
  if (EndsWith(path, "lnk")) return ReadShortcut(path);
  if (EndsWith(path, ".desktop")) return ReadDesktopEntry(path);
  return path;
}

}  // namespace Vorlane
