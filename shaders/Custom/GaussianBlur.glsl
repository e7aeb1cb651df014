// Pass 0 blurs along _offsets, which counts texels. Pass 1 lays the blurred picture over _OrgTex by "fade".

#pragma depth off
#pragma cull off

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
  gl_Position = ClipPosition();
  vUv = aUv0;
}
#endif

#ifdef FRAGMENT
uniform sampler2D _MainTex;

#if PASS == 0
uniform vec4 _offsets;

// The binomial kernel of seven taps, from the middle outward.
const vec4 kWeights = vec4(20.0, 15.0, 6.0, 1.0) / 64.0;

void main() {
  vec2 stride = _offsets.xy / vec2(textureSize(_MainTex, 0));
  fragColor = texture(_MainTex, vUv) * kWeights[0];
  for (int i = 1; i < 4; ++i) {
    vec2 reach = stride * float(i);
    fragColor += (texture(_MainTex, vUv + reach) + texture(_MainTex, vUv - reach)) * kWeights[i];
  }
}
#else
uniform sampler2D _OrgTex;
uniform float fade;

void main() { fragColor = mix(texture(_OrgTex, vUv), texture(_MainTex, vUv), clamp(fade, 0.0, 1.0)); }
#endif
#endif
