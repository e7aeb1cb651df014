// What every shader starts with.

precision highp float;

uniform mat4 uLocalToWorld;
uniform mat4 uWorldToClip;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;

#ifdef VERTEX
// Declares a value that the vertex stage hands to the fragment stage.
#define VARYING out

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv0;
layout(location = 4) in vec2 aUv1;
layout(location = 5) in vec2 aUv2;
layout(location = 6) in vec2 aUv3;
layout(location = 7) in vec4 aTangent;

vec4 WorldPosition() { return uLocalToWorld * vec4(aPosition, 1.0); }
vec4 ClipPosition() { return uWorldToClip * WorldPosition(); }
#else
#define VARYING in

out vec4 fragColor;
#endif

// Applies a texture's NAME_ST.
vec2 ScaleOffset(vec2 uv, vec4 st) { return uv * st.xy + st.zw; }

vec3 Gray(vec3 color) { return vec3(dot(color, vec3(0.299, 0.587, 0.114))); }
