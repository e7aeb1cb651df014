/*
 * Keeps named numbers in memory and mirrors them in a JSON file. The first call of either method
 * reads the file, so App::dataFolder must be set by then; after that, reads come from memory and
 * each SetFloat rewrites the whole file.
 */
#include "engine/scene/preferences.h"

#include <cmath>
#include <map>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/json.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"

namespace quarn {
namespace {

using Numbers = std::map<std::string, float>;

std::optional<Numbers> loaded;

const FrameTask kForget(FramePhase::Shutdown, [] { loaded.reset(); });

std::string Path() { return JoinPath(App::dataFolder, "preferences.json"); }

Numbers ReadNumbers() try {
  return FileExists(Path()) ? FromValue<Numbers>(ParseJson(ReadFile(Path()), Path())) : Numbers();
} catch (const std::exception& error) {
  LogWarning("the stored preferences are unreadable: {}", error.what());
  return {};
}

Numbers& Stored() { return loaded ? *loaded : loaded.emplace(ReadNumbers()); }

}  // namespace

float Preferences::GetFloat(const std::string& key, float fallback) {
  const auto found = Stored().find(key);
  return found == Stored().end() ? fallback : found->second;
}

void Preferences::SetFloat(const std::string& key, float value) {
  // Checked first, because JSON has no way to write NaN or infinity.
  if (!std::isfinite(value)) throw Error("the preference {} cannot be {}", key, value);
  // Changed before the write, so the new value holds for this run even if the file cannot be
  // written.
  Stored()[key] = value;
  Guarded([] { WriteFile(Path(), WriteJson(ToValue(Stored()))); });
}

}  // namespace quarn
