// A texture, tinted by the vertices and by _Color, and nothing else.

#pragma default _Color 1 1 1 1

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
uniform vec4 _MainTex_ST;
uniform vec4 _Color;

void main() {
  gl_Position = ClipPosition();
  vUv = ScaleOffset(aUv0, _MainTex_ST);
  vColor = aColor * _Color;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

void main() {
  fragColor = texture(_MainTex, vUv) * vColor;
#ifdef _GRAY
  fragColor.rgb = Gray(fragColor.rgb);
#endif
}
#endif
