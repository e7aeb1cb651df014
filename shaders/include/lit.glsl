// A surface under one sun and an even sky, or under its lightmap. A shader that includes this adds the
// fragment stage's main.

#include "fog.glsl"

#pragma default _Color 1 1 1 1
#pragma default _MainColor 1 1 1 1
#pragma default _LightDir 0.35 0.8 -0.5 0

VARYING vec3 vWorld;
VARYING vec3 vNormal;
VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING vec2 vLightmapUv;

#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _Lightmap_ST;
uniform vec4 _Color;
uniform vec4 _MainColor;  // A second tint, which property blocks darken.

void PassSurfaceOn() {
  vWorld = WorldPosition().xyz;
  // The cofactors keep normals upright under an uneven scale.
  mat3 m = mat3(uLocalToWorld);
  vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
  vColor = aColor * _Color * _MainColor;
  vUv = ScaleOffset(aUv0, _MainTex_ST);
  vLightmapUv = ScaleOffset(aUv1, _Lightmap_ST);
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Lightmap;
uniform vec3 _LightDir;  // Toward the sun.

const float kAmbient = 0.45;
const float kRimStrength = 0.22;

vec3 Light() {
#ifdef LIGHTMAP_ON
  return vec3(1.0);
#else
  vec3 normal = normalize(vNormal);
  float light = mix(kAmbient, 1.0, max(dot(normal, normalize(_LightDir)), 0.0));
#if SHADER_LOD >= 300
  light += kRimStrength * pow(1.0 - min(abs(dot(normal, uCameraForward)), 1.0), 3.0);
#endif
  return vec3(light);
#endif
}

vec4 Surface() {
  vec4 color = texture(_MainTex, vUv) * vColor;
  color.rgb *= Light() * texture(_Lightmap, vLightmapUv).rgb;
#ifdef _GRAY
  color.rgb = Gray(color.rgb);
#endif
  return vec4(Fogged(color.rgb, dot(vWorld - uCameraPosition, uCameraForward)), color.a);
}
#endif
