/*
 * Lists the drawing counters for scripts to read. The object and program counts are not stored
 * here but asked of the OpenGL layer at each call.
 */
#include "engine/render/render_stats.h"

#include "engine/reflect/describe.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/handle.h"

namespace quarn {

QUARN_DESCRIBE(RenderStats) {
  type.StaticField("framesDrawn", &RenderStats::framesDrawn, ScriptsRead);
  type.StaticField("drawCalls", &RenderStats::drawCalls, ScriptsRead);
  type.StaticField("verticesUploaded", &RenderStats::verticesUploaded, ScriptsRead);
  type.StaticField("texelsUploaded", &RenderStats::texelsUploaded, ScriptsRead);
  // Has no setter, as it is worked out on reading.
  type.StaticProperty("liveGpuObjects", &RenderStats::LiveGpuObjects);
}

int RenderStats::LiveGpuObjects() { return gl::Handle::LiveCount(); }

int RenderStats::CompiledPrograms() { return gl::Device::ProgramCount(); }

}  // namespace quarn
