#include "engine/scene/app.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(App) {
  type.StaticField("appFolder", &App::appFolder, ScriptsRead);
  type.StaticField("dataFolder", &App::dataFolder, ScriptsRead);
  type.StaticMethod("Quit", [] { App::Quit(0); });
  type.StaticMethod("Quit", &App::Quit);
}

}  // namespace quarn
