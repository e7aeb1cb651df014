// Opaque models and scenery. Keywords: _GRAY, LIGHTMAP_ON.

#include "lit.glsl"

#ifdef VERTEX
void main() {
  PassSurfaceOn();
  gl_Position = ClipPosition();
}
#endif

#ifdef FRAGMENT
void main() { fragColor = vec4(Surface().rgb, 1.0); }
#endif
