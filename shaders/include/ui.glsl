// What the UI's shaders share: their blending, and the keywords for clipping, the self mask and gray.
// A vertex stage ends with PlaceUiVertex(), and a fragment stage passes its colour through FinishUiColor().

#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma depth test
#pragma cull off
#pragma queue 3000

#if defined(_MASK) || defined(_MASK_FADE) || defined(_USE_3DMASK)
#define CLIPPED
uniform mat4 _clipMatrix;
VARYING vec4 vClipPlace;  // xy in the mask's space, zw in the world
#endif

#ifdef _SELF_MASK
VARYING vec2 vSelfMaskUv;
#endif

#ifdef VERTEX
void PlaceUiVertex() {
  gl_Position = ClipPosition();
#ifdef CLIPPED
  vec4 world = WorldPosition();
  vClipPlace = vec4((_clipMatrix * world).xy, world.xy);
#endif
#ifdef _SELF_MASK
  vSelfMaskUv = aUv1;
#endif
}
#endif

#ifdef FRAGMENT
#ifdef CLIPPED
uniform vec4 _InnerRect;  // x, y, width, height
uniform vec4 _WorldRect;
uniform vec4 _Fade;  // left, bottom, right, top
uniform vec4 _FadePower;
uniform sampler2D _ClipTex;

// How far inside each edge the point is: left, bottom, right, top.
vec4 Margins(vec2 point, vec4 rect) { return vec4(point - rect.xy, rect.xy + rect.zw - point); }

float ClipAlpha() {
  vec4 margins = Margins(vClipPlace.xy, _InnerRect);
  float alpha = 1.0;
#ifndef _USE_3DMASK
  alpha = texture(_ClipTex, margins.xy / _InnerRect.zw).a;
#endif
  if (any(lessThan(min(margins, Margins(vClipPlace.zw, _WorldRect)), vec4(0.0)))) discard;
#ifdef _MASK_FADE
  vec4 power = mix(vec4(1.0), _FadePower, greaterThan(_FadePower, vec4(0.0)));
  vec4 ramps = pow(clamp(margins / max(_Fade, 1e-4), 1e-4, 1.0), power);
  alpha *= ramps.x * ramps.y * ramps.z * ramps.w;
#endif
  return alpha;
}
#endif

#ifdef _SELF_MASK
uniform sampler2D _SelfMask;
#endif

vec4 FinishUiColor(vec4 color) {
#ifdef _SELF_MASK
  color.a *= texture(_SelfMask, vSelfMaskUv).a;
#endif
#ifdef CLIPPED
  color.a *= ClipAlpha();
#endif
#ifdef _GRAY
  color.rgb = Gray(color.rgb);
#endif
  return color;
}
#endif
