// A dying unit burns away as _Amount goes from 0 to 1, the dark places of _DissolveSrc first.

#pragma blend _BlendModeSrc _BlendModeDst
#pragma queue 3000
#pragma default _BlendModeSrc 5
#pragma default _BlendModeDst 10
#pragma default _ColorAnimate 0 0 0 1
#pragma default _EdgeColor 1 0.6 0.15 1
#pragma default _alpha 1

#include "lit.glsl"

#ifdef VERTEX
void main() {
  PassSurfaceOn();
  gl_Position = ClipPosition();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _DissolveSrc;
uniform float _Amount;
uniform vec4 _ColorAnimate;  // What is left chars to this colour,
uniform float _alpha;        // and fades to this opacity.
uniform vec4 _EdgeColor;

const float kEdgeWidth = 0.12;

void main() {
  float margin = texture(_DissolveSrc, vUv).r - _Amount;
  if (margin < 0.0 || _Amount >= 1.0) discard;
  vec4 left = mix(vec4(Surface().rgb, 1.0), vec4(_ColorAnimate.rgb, _alpha), _Amount);
  float glow = (1.0 - smoothstep(0.0, kEdgeWidth, margin)) * min(_Amount / kEdgeWidth, 1.0);
  fragColor = mix(left, _EdgeColor, glow);
}
#endif
