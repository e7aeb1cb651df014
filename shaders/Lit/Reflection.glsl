// A model's mirror image in a level floor, fading with depth: the second material of a renderer.

#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma cull front
#pragma queue 3000
#pragma default _Strength 0.35
#pragma default _FadeDepth 1.5

#include "lit.glsl"

// The floor lies at the world height _PlaneHeight + _PlaneOffset.
uniform float _PlaneHeight;
uniform float _PlaneOffset;

#ifdef VERTEX
void main() {
  PassSurfaceOn();
  gl_Position = uWorldToClip * vec4(vWorld.x, 2.0 * (_PlaneHeight + _PlaneOffset) - vWorld.y, vWorld.z, 1.0);
}
#endif

#ifdef FRAGMENT
uniform float _Strength;
uniform float _FadeDepth;

void main() {
  float height = vWorld.y - (_PlaneHeight + _PlaneOffset);
  if (height < 0.0 || height >= _FadeDepth) discard;
  fragColor = vec4(Surface().rgb, _Strength * (1.0 - height / _FadeDepth));
}
#endif
