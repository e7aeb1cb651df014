// What the engine's graphics are drawn with.

#include "ui_picture.glsl"
