// The scene's distance fog.

uniform vec4 uFogColor;  // Alpha is 1 while the fog is on, else 0.
uniform vec2 uFogRange;  // The distances at which it starts, and at which it hides everything.

// `distance` is from the camera's plane.
vec3 Fogged(vec3 color, float distance) {
  float thickness = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  return mix(color, uFogColor.rgb, thickness * uFogColor.a);
}
