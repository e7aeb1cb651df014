// A texture times the vertex colour, whose alpha may come from a second texture.

#include "ui.glsl"

#pragma default _Color 1 1 1 1

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

void main() {
  vUv = ScaleOffset(aUv0, _MainTex_ST);
  vColor = aColor * _Color;
  PlaceUiVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;

void main() {
  vec4 texel = texture(_MainTex, vUv);
#ifdef _ALPHASPLIT
  // Either a gray picture, or a white one with alpha.
  vec4 split = texture(_AlphaTex, vUv);
  texel.a = split.r * split.a;
#endif
  fragColor = FinishUiColor(texel * vColor);
}
#endif
