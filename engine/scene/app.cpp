/*
 * Gives scripts the program's folders, its exit and screenshots, whose paths wait in
 * `screenshotsDue`.
 */
#include "engine/scene/app.h"

#include "engine/base/files.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(App) {
  type.StaticField("appFolder", &App::appFolder, ScriptsRead);
  type.StaticField("dataFolder", &App::dataFolder, ScriptsRead);
  // Lets scripts leave out the code, which then counts as 0.
  type.StaticMethod("Quit", [] { App::Quit(0); });
  type.StaticMethod("Quit", &App::Quit);
  type.StaticMethod("SaveScreenshot", &App::SaveScreenshot);
}

void App::SaveScreenshot(const std::string& path) { screenshotsDue.push_back(JoinPath(dataFolder, path)); }

}  // namespace quarn
