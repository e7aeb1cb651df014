#pragma once

#include <string>
#include <string_view>

namespace quarn {

struct ProgramResult {
  int exitCode;
  std::string out;
  std::string err;
};

/// Runs a shell command to its end, with Quarn's own programs on the path.
ProgramResult RunCommand(const std::string& command);

/// The full path of one of Quarn's programs.
std::string ProgramPath(std::string_view name);

/// The full path of a file of the repository.
std::string RepositoryPath(std::string_view path);

}  // namespace quarn
