/*
 * Checks that writing and copying a file replace the target whole, leave no helper file beside it,
 * and report a failure under the target's own name. Both functions go through the same steps.
 */
#include "engine/base/files.h"

#include <gmock/gmock.h>

#include <functional>

#include "engine/base/error.h"
#include "tests/support/scratch_folder.h"

namespace quarn {
namespace {

using testing::ElementsAre;

TEST(FilesTest, AReplacedFileIsTheOnlyOneLeftAndAFailureNamesIt) {
  const ScratchFolder scratch;
  const std::string source = scratch.Write("source", "new");
  // Wrapped to take the target path alone; either way the target must end up holding "new" in
  // place of "old".
  const std::pair<const char*, std::function<void(const std::string&)>> writers[] = {
      {"WriteFile", [](const std::string& path) { WriteFile(path, "new"); }},
      {"CopyFile", [&](const std::string& path) { CopyFile(source, path); }},
  };
  for (const auto& [name, write] : writers) {
    const std::string target = scratch.Write("target", "old");
    write(target);
    EXPECT_EQ(ReadFile(target), "new") << name;
    // The exact listing would show any temporary file left behind.
    EXPECT_THAT(ListFiles(scratch / ""), ElementsAre("source", "target")) << name;

    // Not the file beside it that is filled first.
    const std::string lost = scratch / "missing/target";
    EXPECT_THAT([&] { write(lost); },
                testing::ThrowsMessage<Error>(fmt::format("cannot open {}: No such file or directory", lost)))
        << name;
  }
}

}  // namespace
}  // namespace quarn
