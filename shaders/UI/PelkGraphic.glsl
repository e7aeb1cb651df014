// What the toolkit's graphics are drawn with; their material variants set its keywords.

#include "ui_picture.glsl"
