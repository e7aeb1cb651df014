/*
 * Makes the settings for 3D drawing available to scripts and finds lightmaps by index.
 */
#include "engine/render/render_settings.h"

#include "engine/reflect/describe.h"
#include "engine/render/shader.h"

namespace quarn {

QUARN_DESCRIBE(RenderSettings) {
  type.StaticField("fog", &RenderSettings::fog, Scripts);
  type.StaticField("fogColor", &RenderSettings::fogColor, Scripts);
  type.StaticField("fogStartDistance", &RenderSettings::fogStartDistance, Scripts);
  type.StaticField("fogEndDistance", &RenderSettings::fogEndDistance, Scripts);
  type.StaticField("lightmaps", &RenderSettings::lightmaps, Scripts);
  // Kept by Shader, but listed here; it is marked for reading, unlike the fields above.
  type.StaticField("shaderLOD", &Shader::globalMaximumLOD, ScriptsRead);
}

Texture* RenderSettings::Lightmap(int index) {
  // An index of -1, a renderer's default, or one past the end gives null.
  return index >= 0 && index < std::ssize(lightmaps) ? lightmaps[index].Get() : nullptr;
}

}  // namespace quarn
