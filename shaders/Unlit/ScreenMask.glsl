// Darkens the screen by the vertex alpha, except for a circle around (posX, posY). All in screen pixels.

#include "ui.glsl"

#pragma default radius 2000

VARYING float vAlpha;

#ifdef VERTEX
void main() {
  vAlpha = aColor.a;
  PlaceUiVertex();
}
#endif

#ifdef FRAGMENT
uniform float posX;
uniform float posY;
uniform float radius;
uniform float blur;  // The soft edge, in tenths of the radius.

void main() {
  float fromCentre = distance(gl_FragCoord.xy, vec2(posX, posY));
  float dark = smoothstep(radius, radius * (1.0 + 0.1 * blur) + 1.0, fromCentre);
  fragColor = vec4(0.0, 0.0, 0.0, vAlpha * dark);
}
#endif
