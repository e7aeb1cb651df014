/*
 * Builds the version text on the first frame and puts it on the label.
 */
#include "src/startup/show_version_text.h"

#include <fmt/core.h>

#include "engine/assets/settings.h"
#include "engine/base/strings.h"
#include "engine/reflect/describe.h"
#include "src/content/app_config.h"

namespace quarn {

QUARN_DESCRIBE(ShowVersionText, Component) {
  type.Internal();
  type.Field("label", &ShowVersionText::label, Authored);
}

void ShowVersionText::OnFirstFrame() {
  std::string text = "v" + Settings::Current().version;
  if (AppConfig::instance) {
    const std::vector<std::string_view> parts = Split(AppConfig::instance->version, '.');
    // Needs at least three parts: "1.0.57" adds "(57)", while "1.0" adds nothing.
    if (parts.size() > 2) text += fmt::format("({})", parts[2]);
  }
  label->SetText(text);
}

}  // namespace quarn
