// Replaces the target, for plain blits.

#pragma depth off
#pragma cull off

#include "unlit.glsl"
