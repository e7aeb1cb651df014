// A texture blended by its alpha, without light.

#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma depth test
#pragma cull off
#pragma queue 3000

#include "unlit.glsl"
