#include "src/startup/begin.h"

#include "engine/reflect/describe.h"
#include "src/content/app_config.h"
#include "src/content/atlas_relative.h"
#include "src/script/vlua_entry.h"

namespace quarn {

QUARN_DESCRIBE(Begin, Component) { type.Internal(); }

void Begin::OnFirstFrame() {
  AtlasRelative::Init();
  AppConfig::Init();
  VluaEntry::Instance().BeginLua();
}

}  // namespace quarn
