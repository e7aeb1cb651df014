// An opaque texture, without light.

#include "unlit.glsl"
