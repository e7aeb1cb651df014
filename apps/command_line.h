#pragma once

#include <CLI/CLI.hpp>

#include "engine/base/log.h"

namespace quarn {

/// Parses the arguments and runs `work`, which gives the exit code. Bad arguments exit with 2, an error
/// with 1.
template <class Work>
int RunProgram(CLI::App& command, int argc, char** argv, Work work) {
  try {
    command.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return command.exit(error) == 0 ? 0 : 2;
  }
  int exitCode = 1;
  Guarded([&] { exitCode = work(); });
  return exitCode;
}

}  // namespace quarn
