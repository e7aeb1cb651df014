/*
 * Copies one of a list of fog presets into the global render settings when asked to by index.
 */
#include "src/presentation/map/map_fog_render.h"

#include "engine/reflect/describe.h"
#include "engine/render/render_settings.h"

namespace quarn {

QUARN_DESCRIBE(MapFogRender::FogEntity) {
  type.Constructor<>();
  type.Field("color", &MapFogRender::FogEntity::color, Authored | Scripts);
  type.Field("start", &MapFogRender::FogEntity::start, Authored | Scripts);
  type.Field("end", &MapFogRender::FogEntity::end, Authored | Scripts);
}

QUARN_DESCRIBE(MapFogRender, Component) {
  type.Field("entitys", &MapFogRender::entitys, Authored | Scripts);
  type.Method("ResetFog", &MapFogRender::ResetFog);
}

void MapFogRender::ResetFog(int index) const {
  // Tested before the first setting is touched, so a wrong index leaves the fog as it was, whether
  // on or off.
  if (index < 0 || index >= std::ssize(entitys)) return;
  const FogEntity& preset = entitys[index];
  // The settings are global, so the preset stays in force until something sets them again, even
  // without this component.
  RenderSettings::fog = true;
  RenderSettings::fogColor = preset.color;
  RenderSettings::fogStartDistance = preset.start;
  RenderSettings::fogEndDistance = preset.end;
}

}  // namespace quarn
