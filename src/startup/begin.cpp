#include "src/startup/begin.h"

#include "engine/reflect/describe.h"
#include "src/script/vlua_entry.h"

namespace quarn {

QUARN_DESCRIBE(Begin, Component) { type.Internal(); }

void Begin::OnFirstFrame() { VluaEntry::Instance().BeginLua(); }

}  // namespace quarn
