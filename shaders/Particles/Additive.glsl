// Particles that add light: fire, sparks, glows.

#pragma blend SrcAlpha One
#pragma depth test
#pragma cull off
#pragma queue 3000

#include "unlit.glsl"
