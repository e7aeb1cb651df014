/*
 * Runs Quarn's programs through the shell and collects their results, and resolves paths against
 * folders fixed at build time.
 */
#include "tests/support/programs.h"

#include <fmt/core.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/base/files.h"
#include "tests/support/scratch_folder.h"

namespace quarn {

ProgramResult RunCommand(const std::string& command) {
  const ScratchFolder scratch;
  // The parentheses make the redirections cover a compound command such as "a; b" as a whole.
  const std::string line = fmt::format("PATH='{}':$PATH; ({}) </dev/null >'{}' 2>'{}'", QUARN_BIN_DIR,
                                       command, scratch / "out", scratch / "err");
  const int status = std::system(line.c_str());
  // -1 stands for a shell that did not exit normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(scratch / "out"), ReadFile(scratch / "err")};
}

std::string ProgramPath(std::string_view name) { return JoinPath(QUARN_BIN_DIR, name); }

std::string RepositoryPath(std::string_view path) { return JoinPath(QUARN_SOURCE_DIR, path); }

}  // namespace quarn
