/*
 * Runs a program beside the test and follows it through a file. The shell appends both output
 * streams to "out" in the scratch folder, `WaitFor` rereads that file from the start until a line
 * is complete, and `Kill` ends and reaps the process. DevServer uses this to learn its ports from
 * what the server prints.
 */
#include "tests/support/child_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "tests/support/programs.h"

namespace quarn {

ChildProcess::ChildProcess(const std::string& command) {
  // `exec` puts the program in the shell's place, so `id` is the program's own and `Kill` does not
  // merely hit a shell around it.
  const std::string line = fmt::format("PATH='{}':$PATH; exec {} </dev/null >>'{}' 2>&1", ProgramPath(""),
                                       command, scratch.Write("out", ""));
  const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
  if (posix_spawnp(&id, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
    throw Error("cannot start {}", command);
  }
}

std::string ChildProcess::Output() const { return ReadFile(scratch / "out"); }

std::string ChildProcess::WaitFor(std::string_view text) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const std::string output = Output();
    const size_t start = output.find(text);
    // When the text is absent `start` is npos, and so is `end`. One check thus covers a missing
    // text and an unfinished line; "http=81" yields "81" once its newline is there.
    const size_t end = output.find('\n', start);
    if (end != std::string::npos) return output.substr(start + text.size(), end - start - text.size());
    if (std::chrono::steady_clock::now() > deadline) throw Error("\"{}\" did not come in:\n{}", text, output);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void ChildProcess::Kill() {
  if (id == 0) return;
  kill(id, SIGKILL);
  // Zeroing `id` makes the destructor's second call harmless; kill with 0 would signal the test's
  // own process group.
  waitpid(std::exchange(id, 0), nullptr, 0);
}

DevServer::DevServer(const std::string& options) : process("quarn-devserver --port 0 " + options) {
  const std::string ports = process.WaitFor("listening game=");
  gamePort = ports.substr(0, ports.find(' '));
  httpPort = process.WaitFor("http=");
}

}  // namespace quarn
