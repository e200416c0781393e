#pragma once
// Starting the browser, waiting for its first window, and ending a process.
//
// A started program is our child: a thread of ours reaps it when it exits, so no zombie stays,
// and remembers that it exited. The program is started directly from its path with the words of
// the command line as its arguments, never through a shell.
//
// Threads: RunProgram and TerminateProcessById from any thread; WaitForProcessWindow on the
// window thread, whose events it processes while it waits.
// Failure: a program that cannot be started gives process id 0 and nothing is logged.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace Vorlane {

struct ProcessInformation {
  pid_t processId = 0;
  pid_t threadId = 0;  // a Linux process's main thread has the process's id
};

// The words of a command line: split at spaces and tabs; double quotes keep spaces in a word and
// are dropped; nothing else is special.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts programPath with the words of commandLine as its whole argument vector (the first word
// is the name it sees for itself), the caller's environment, and workingFolder as its folder;
// an empty workingFolder is programPath up to and including its last '/' (none: ours). A
// relative programPath is taken from our folder. The program inherits only descriptors 0, 1 and
// 2 and leads a session of its own, so it outlives our terminal and our process group. A pid is
// no handle, so keepHandles changes nothing here. Gives the process id, 0 when it did not start.
pid_t RunProgram(const std::string& programPath, std::string_view commandLine, const std::string& workingFolder,
                 ProcessInformation* information = nullptr, bool keepHandles = false);

// True once a child that RunProgram started has exited; for any other id, true when no process
// has it.
bool HasExited(pid_t processId);

// Our own process (id 0) ends at once with status 0, no clean-up running; another process is
// sent SIGKILL. False when the signal could not be sent.
bool TerminateProcessById(pid_t processId = 0);

struct WindowWait {
  std::string titlePart;  // empty: any title
  std::string classPart;  // empty: any class
  long timeLimitMs = -1;  // -1: a year
  bool visibleOnly = false;
};

// The first top-level window of the default display that belongs to processId and matches wait,
// or 0 after the time limit. Ends at once with 0 for process id 0 and as soon as the process has
// exited. On a session with a Wayland display, a wait without title or class part also ends with
// 0 once the process or one below it is connected to the compositor, as a browser that opens a
// native Wayland window is before it shows it. Between scans it processes the window thread's
// events and sleeps a little.
unsigned long WaitForProcessWindow(pid_t processId, const WindowWait& wait = {});

}  // namespace Vorlane
