// What a long-lived link keeps of the frames and contexts it has dropped: one link on a scripted
// peer gets 20,000 page loads (each answered with a three-frame tree) and then 100,000 execution
// contexts created and destroyed, and the growth of this process's heap and resident memory is
// printed after each. The peer runs in a child process, so its own records of what it received
// are not counted. Run by hand: build/link/bench/archive_memory_bench
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "link/BrovLink.h"
#include "link/WireText.h"
#include "tests/support/Eventually.h"
#include "tests/support/ScriptedPeer.h"

namespace {

using Orvane::BrovLink;
using Orvane::Testing::ScriptedPeer;
using web::json::value;

int loads = 20000;  // the counts can be given on the command line: loads, then context pairs
int contextPairs = 100000;
constexpr int kLoadBatch = 100;
constexpr int kLoadMarker = 2000000001;  // a context announced once every load has been answered
constexpr int kContextMarker = 2000000002;
const std::string kFrameId = "7D5B0A6F3C1E48A2B9F0D4C6E8A1B3F5";

// A frame tree as a browser sends it for a lesson page with two frames inside.
std::string Frame(const std::string& id, const std::string& parent, const std::string& name) {
  return R"({"id":")" + id + R"(",)" + (parent.empty() ? "" : R"("parentId":")" + parent + R"(",)") +
         R"("loaderId":"E1C2A3B4D5F60718293A4B5C6D7E8F90","name":")" + name +
         R"(","url":"http://127.0.0.1:9/course/lesson.html?course=101&lesson=7&part=)" + name +
         R"(","securityOrigin":"http://127.0.0.1:9","mimeType":"text/html"})";
}
value LessonTree() {
  const std::string child = "A1B2C3D4E5F60718293A4B5C6D7E8F9" + std::string("0");
  const std::string player = "0F1E2D3C4B5A69788796A5B4C3D2E1F" + std::string("0");
  return value::parse(R"({"frameTree":{"frame":)" + Frame(kFrameId, "", "") + R"(,"childFrames":[{"frame":)" +
                      Frame(child, kFrameId, "content") + R"(,"childFrames":[{"frame":)" +
                      Frame(player, child, "player") + R"(}]}]}})");
}

std::string Created(int id) {
  return R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":)" + std::to_string(id) +
         R"(,"origin":"http://127.0.0.1:9","name":"","uniqueId":"-4211923451396843262.8761102931450917834",)"
         R"("auxData":{"isDefault":true,"type":"default","frameId":")" +
         kFrameId + R"("}}}})";
}
std::string Destroyed(int id) {
  return R"({"method":"Runtime.executionContextDestroyed","params":{"executionContextId":)" + std::to_string(id) + "}}";
}

// The child: a peer that sends each phase's events when the parent writes its letter.
int RunPeer(int portOut, int commandsIn) {
  ScriptedPeer peer;
  peer.Answer("Page.getResourceTree", LessonTree());
  const int port = peer.Port();
  if (write(portOut, &port, sizeof port) != sizeof port) return 1;
  char phase = 0;
  while (read(commandsIn, &phase, 1) == 1) {
    if (phase == 'L') {
      // In batches, each sent once the link has asked for the frames of the one before, as a
      // page loads one document after another: a flood would measure the queue, not the link.
      const size_t before = peer.Received().size();
      for (int sent = 0; sent < loads;) {
        for (const int end = std::min(loads, sent + kLoadBatch); sent < end; ++sent)
          peer.PushText(R"({"method":"Page.loadEventFired","params":{"timestamp":1}})");
        peer.WaitForCommands(before + sent, std::chrono::minutes(1));
      }
      peer.PushText(Created(kLoadMarker));
    } else if (phase == 'C') {
      for (int id = 1; id <= contextPairs; ++id) {
        peer.PushText(Created(id));
        peer.PushText(Destroyed(id));
      }
      peer.PushText(Created(kContextMarker));
    }
  }
  return 0;
}

struct Memory {
  double heapMb;
  double residentMb;
};

Memory Measure() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return {static_cast<double>(mallinfo2().uordblks) / (1024 * 1024),
          static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024)};
}

bool HasContext(BrovLink& link, int id) {
  for (int i = 0; i < link.ExecutionContextCount(); ++i)
    if (const chrome_struct_execution* context = link.ExecutionContext(i); context && context->contextId == id)
      return true;
  return false;
}

// Starts a phase in the peer and waits until the link has seen its last event; the frame
// refreshes of the load events finish on the task pool, so they get a moment to settle.
bool RunPhase(BrovLink& link, int commandsOut, char phase, int marker) {
  if (write(commandsOut, &phase, 1) != 1) return false;
  const bool seen = Orvane::Testing::Eventually([&] { return HasContext(link, marker); }, std::chrono::minutes(5));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return seen;
}

void Print(const char* what, Memory before, Memory after) {
  std::printf("%-48s heap %+7.2f MB, resident %+7.2f MB\n", what, after.heapMb - before.heapMb,
              after.residentMb - before.residentMb);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) loads = std::atoi(argv[1]);
  if (argc > 2) contextPairs = std::atoi(argv[2]);
  int portPipe[2], commandPipe[2];
  if (pipe(portPipe) != 0 || pipe(commandPipe) != 0) return 1;
  const pid_t child = fork();  // before this process has any thread
  if (child == 0) {
    close(portPipe[0]);
    close(commandPipe[1]);
    _exit(RunPeer(portPipe[1], commandPipe[0]));
  }
  close(portPipe[1]);
  close(commandPipe[0]);
  int port = 0;
  if (read(portPipe[0], &port, sizeof port) != sizeof port) return 1;

  const std::string url = "ws://127.0.0.1:" + std::to_string(port) + "/devtools/page/page1";
  BrovLink* link = new BrovLink(Orvane::FromWire(url).c_str());
  int status = 1;
  if (link->Connect() == 1) {
    const Memory start = Measure();
    const bool loadsDone = RunPhase(*link, commandPipe[1], 'L', kLoadMarker);
    const Memory afterLoads = Measure();
    const bool contextsDone = RunPhase(*link, commandPipe[1], 'C', kContextMarker);
    const Memory end = Measure();
    std::printf("%d load events (three frames each):\n", loads);
    Print("  growth", start, afterLoads);
    std::printf("%d contexts created and destroyed:\n", contextPairs);
    Print("  growth", afterLoads, end);
    Print("together (should stay under 5 MB)", start, end);
    std::printf("contexts alive at the end: %d (the two markers)\n", link->ExecutionContextCount());
    status = loadsDone && contextsDone ? 0 : 1;
    if (status) std::printf("a phase did not finish within five minutes\n");
  } else {
    std::printf("the link did not connect to the peer\n");
  }
  link->Disconnect();
  link->Release();
  close(commandPipe[1]);
  waitpid(child, nullptr, 0);
  return status;
}
