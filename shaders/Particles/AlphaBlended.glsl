// Particles that cover what is behind them: smoke, dust, leaves.

#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma depth test
#pragma cull off
#pragma queue 3000

#include "unlit.glsl"
