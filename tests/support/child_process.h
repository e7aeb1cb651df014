#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "tests/support/scratch_folder.h"

namespace quarn {

/// A shell command that runs beside the test, with Quarn's programs on the path. It is killed when this ends.
class ChildProcess {
 public:
  explicit ChildProcess(const std::string& command);
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess() { Kill(); }

  /// Standard output and standard error so far.
  std::string Output() const;

  /// Waits until the output holds the text, and gives the rest of that line. A deadline makes it an error.
  std::string WaitFor(std::string_view text) const;

  /// Without warning, as a phone does.
  void Kill();

 private:
  ScratchFolder scratch;
  pid_t id = 0;
};

/// quarn-devserver on free ports.
class DevServer {
 public:
  explicit DevServer(const std::string& options);

  ChildProcess process;
  std::string gamePort;
  std::string httpPort;
};

}  // namespace quarn
