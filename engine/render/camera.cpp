#include "engine/render/camera.h"

#include "engine/reflect/describe.h"
#include "engine/scene/screen.h"

namespace quarn {

QUARN_DESCRIBE(Camera, Component) {
  type.Field("depth", &Camera::depth, Authored | Scripts);
  type.Field("fieldOfView", &Camera::fieldOfView, Authored | Scripts);
  type.Property("aspect", &Camera::Aspect);
}

float Camera::Aspect() const { return Screen::Size().x / Screen::Size().y; }

}  // namespace quarn
