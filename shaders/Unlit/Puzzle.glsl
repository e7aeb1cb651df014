// A puzzle piece: the part of _PuzzleTex that lies under it, shaped and shaded by its own sprite.

#include "ui.glsl"

#pragma default _UVOffset 0 0 1 1

VARYING vec2 vUv;
VARYING vec2 vPictureUv;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _UVOffset;  // xy: the piece's corner in the picture; zw: the picture's size in pieces
uniform vec4 _PuzzleTex_ST;

void main() {
  vUv = aUv0;
  vPictureUv = ScaleOffset(_UVOffset.xy + aUv1 / _UVOffset.zw, _PuzzleTex_ST);
  vColor = aColor;
  PlaceUiVertex();
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;
uniform sampler2D _PuzzleTex;
uniform sampler2D _PuzzleAlphaTex;

// An alpha texture is either a gray picture, or a white one with alpha.
vec4 Joined(sampler2D colors, sampler2D alphas, vec2 uv) {
  vec4 split = texture(alphas, uv);
  return texture(colors, uv) * vec4(1.0, 1.0, 1.0, split.r * split.a);
}

void main() {
  fragColor = Joined(_MainTex, _AlphaTex, vUv) * Joined(_PuzzleTex, _PuzzleAlphaTex, vPictureUv) * vColor;
}
#endif
