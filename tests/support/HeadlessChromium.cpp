#include "tests/support/HeadlessChromium.h"

#include <arpa/inet.h>
#include <cpprest/http_client.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/Eventually.h"

namespace Orvane::Testing {

namespace {

using web::json::value;

// Profile folders are named after the test binary's pid, so that one left behind by a
// binary that crashed (and could not clean up) is recognised and removed by the next one.
constexpr char kProfilePrefix[] = "brov-chromium-";

// True for a folder name of ours whose test binary has ended.
bool OwnerGone(const std::string& name) {
  if (name.rfind(kProfilePrefix, 0) != 0) return false;
  const char* digits = name.c_str() + sizeof(kProfilePrefix) - 1;
  const char* end = name.c_str() + name.size();
  pid_t pid = 0;
  auto [rest, error] = std::from_chars(digits, end, pid);
  if (error != std::errc() || rest == digits || rest == end || *rest != '-') return false;
  return kill(pid, 0) < 0 && errno == ESRCH;
}

void RemoveStaleProfiles() {
  std::error_code error;
  std::filesystem::directory_iterator entry("/tmp", error), done;
  for (; !error && entry != done; entry.increment(error)) {
    if (OwnerGone(entry->path().filename().string())) {
      std::error_code ignored;
      std::filesystem::remove_all(entry->path(), ignored);
    }
  }
}

constexpr auto kStartLimit = std::chrono::seconds(30);
constexpr auto kRequestLimit = std::chrono::seconds(10);

std::string ProgramPath() {
  const char* path = std::getenv("BROV_CHROMIUM");
  return path && *path ? path : "/usr/bin/chromium";
}

std::vector<std::string> Arguments(const std::string& profile, int port, const std::string& startUrl) {
  std::vector<std::string> argv = {ProgramPath(),
                                   "--headless",
                                   "--remote-debugging-port=" + std::to_string(port),
                                   "--user-data-dir=" + profile,
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--disable-quic"};
  // Chromium refuses to run as root inside its sandbox.
  if (geteuid() == 0) argv.push_back("--no-sandbox");
  argv.push_back(startUrl);
  return argv;
}

// True when a listening socket could be bound to port on loopback, that is, nobody holds it.
bool LoopbackPortFree(int port) {
  int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  int reuse = 1;  // a browser of an earlier test may have left the port in TIME_WAIT
  setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return free;
}

// The port Chromium chose, from the first line of DevToolsActivePort; 0 while not written yet.
int ReadActivePort(const std::string& profile) {
  std::ifstream file(profile + "/DevToolsActivePort");
  std::string line;
  // A line without its newline may still be being written.
  if (!std::getline(file, line) || file.eof()) return 0;
  try {
    return std::stoi(line);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string StringMember(const value& object, const char* key) {
  return object.has_string_field(key) ? object.at(key).as_string() : std::string();
}

HeadlessChromium::Target TargetFrom(const value& json) {
  return {StringMember(json, "id"), StringMember(json, "type"), StringMember(json, "url"), StringMember(json, "title"),
          StringMember(json, "webSocketDebuggerUrl")};
}

}  // namespace

HeadlessChromium::TempFolder::TempFolder() {
  RemoveStaleProfiles();
  std::string pattern = std::string("/tmp/") + kProfilePrefix + std::to_string(getpid()) + "-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a profile folder under /tmp");
  path = pattern;
}

HeadlessChromium::TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

HeadlessChromium& HeadlessChromium::Shared() {
  // Touched by whichever test thread asks first; the mutex keeps a second caller waiting.
  static std::mutex mutex;
  static std::unique_ptr<HeadlessChromium> browser;
  static std::string startError;  // a browser that failed to start is not tried again
  std::lock_guard lock(mutex);
  if (browser) return *browser;
  if (!startError.empty()) throw std::runtime_error(startError);
  try {
    browser.reset(new HeadlessChromium(0, "about:blank"));
  } catch (const std::exception& error) {
    startError = error.what();
    throw;
  }
  return *browser;
}

std::unique_ptr<HeadlessChromium> HeadlessChromium::OnPort(int port, const std::string& startUrl) {
  if (!LoopbackPortFree(port)) {
    throw std::runtime_error("port " + std::to_string(port) +
                             " is taken by something else; the tests need it for a browser of their own");
  }
  return std::unique_ptr<HeadlessChromium>(new HeadlessChromium(port, startUrl));
}

HeadlessChromium::HeadlessChromium(int port, const std::string& startUrl)
    : process_(
          std::make_unique<ProcessGroup>(Arguments(profile_.path, port, startUrl), profile_.path + "/chromium.log")),
      port_(port) {
  WaitForPort();
}

HeadlessChromium::~HeadlessChromium() = default;

// Chromium writes DevToolsActivePort only for a port it chose; on a fixed port it says so in its log.
bool HeadlessChromium::Listening() {
  if (port_ == 0) return (port_ = ReadActivePort(profile_.path)) > 0;
  const std::string line = "DevTools listening on ws://127.0.0.1:" + std::to_string(port_) + "/";
  std::ifstream log(profile_.path + "/chromium.log");
  std::stringstream text;
  text << log.rdbuf();
  return text.str().find(line) != std::string::npos;
}

void HeadlessChromium::WaitForPort() {
  bool listening = false;
  if (!Eventually([&] { return (listening = Listening()) || process_->Exited(); }, kStartLimit)) {
    throw std::runtime_error("Chromium did not say its DevTools port within 30 s. Its output:\n" + LogTail());
  }
  if (!listening) throw std::runtime_error("Chromium exited during start-up. Its output:\n" + LogTail());
}

std::string HeadlessChromium::LogTail() const {
  std::ifstream log(profile_.path + "/chromium.log");
  std::stringstream text;
  text << log.rdbuf();
  std::string all = text.str();
  constexpr size_t kTail = 4000;
  return all.size() > kTail ? all.substr(all.size() - kTail) : all;
}

std::string HeadlessChromium::HostPort() const { return "127.0.0.1:" + std::to_string(port_); }

std::string HeadlessChromium::Fetch(const char* method, const std::string& target) {
  web::http::client::http_client_config config;
  config.set_timeout(kRequestLimit);
  web::http::client::http_client client("http://" + HostPort(), config);
  web::http::http_response response = client.request(method, target).get();
  std::string body = response.extract_utf8string(true).get();
  if (response.status_code() != web::http::status_codes::OK)
    throw std::runtime_error(std::string(method) + " " + target + " answered " +
                             std::to_string(response.status_code()) + ": " + body);
  return body;
}

std::vector<HeadlessChromium::Target> HeadlessChromium::ListTargets() {
  value list = value::parse(Fetch("GET", "/json/list"));
  std::vector<Target> targets;
  for (const value& target : list.as_array()) targets.push_back(TargetFrom(target));
  return targets;
}

HeadlessChromium::Target HeadlessChromium::OpenPage(const std::string& url) {
  // This Chromium turns GET /json/new away with 405.
  return TargetFrom(value::parse(Fetch("PUT", "/json/new?" + url)));
}

void HeadlessChromium::ClosePage(const std::string& id) { Fetch("GET", "/json/close/" + id); }

}  // namespace Orvane::Testing
