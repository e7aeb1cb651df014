// Text from a signed distance field, whose alpha is 0.5 on a glyph's edge. The outline is a copy of the glyph,
// drawn under it and cut further out: its normal is (1, width / 10, font size / 100) and its tangent its colour.

#include "ui.glsl"

#pragma default _Color 1 1 1 1

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING float vEdge;

#ifdef VERTEX
uniform vec4 _Color;

// The ems over which the field falls from 0.5 to 0, as in SDFFont::kSpread.
const float kSpread = 0.125;

// An outline stops short of where the field runs out, or it would show the whole quad.
const float kLowestEdge = 0.06;

void main() {
  float outlineEms = aNormal.y * 10.0 / max(aNormal.z * 100.0, 1.0);
  bool isOutline = aNormal.x > 0.5;
  vEdge = isOutline ? max(0.5 - 0.5 * outlineEms / kSpread, kLowestEdge) : 0.5;
  vColor = (isOutline ? vec4(aTangent.rgb, aTangent.a * aColor.a) : aColor) * _Color;
  vUv = aUv0;
  PlaceUiVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;

void main() {
#ifdef _ALPHASPLIT
  vec4 split = texture(_AlphaTex, vUv);
  float field = split.r * split.a;
#else
  float field = texture(_MainTex, vUv).a;
#endif
  // The edge is one screen pixel wide, at whatever size the glyph is drawn.
  float perPixel = clamp(length(vec2(dFdx(field), dFdy(field))), 1e-4, 2.0 * vEdge);
  float coverage = clamp((field - vEdge) / perPixel + 0.5, 0.0, 1.0);
  fragColor = FinishUiColor(vec4(vColor.rgb, vColor.a * coverage));
}
#endif
