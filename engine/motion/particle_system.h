#pragma once

#include <vector>

#include "engine/base/animation_curve.h"
#include "engine/render/renderer.h"

namespace quarn {

/// Each particle draws its own value between the two.
struct FloatRange {
  float min = 0;
  float max = 0;
};

/// A number of particles that are born at once, so many seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

/// Where particles are born, and which way they leave.
enum class ParticleShape {
  Sphere,  ///< Inside a ball of `radius`, outward.
  Cone,    ///< On a level disc of `radius`, upward, spread by up to `angle`.
  Ring,    ///< On a level circle of `radius`, outward.
};

/// Emits squares that face the camera, and draws them with its material: "Particles/Additive" or
/// "Particles/AlphaBlended", for instance. Lengths are local units, and so grow with the object's scale.
///
/// A playing system advances with game time. A paused one advances only through `Simulate`, and keeps its
/// particles while it is switched off.
class ParticleSystem final : public Renderer {
 public:
  static constexpr int kParticleLimit = 10'000;

  float duration = 5;  ///< Seconds of one cycle of emission.
  bool loop = true;
  bool playOnAwake = true;  ///< Plays whenever it is switched on.
  float rate = 10;          ///< Particles in a second.
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;  ///< Held to `kParticleLimit`.

  ParticleShape shape = ParticleShape::Sphere;
  float radius = 0;
  float angle = 25;         ///< Degrees.
  bool worldSpace = false;  ///< Particles stay behind when the object moves, as a trail does.

  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{1, 1};
  FloatRange startSize{1, 1};
  FloatRange startRotation;  ///< Degrees.
  FloatRange spin;           ///< Degrees in a second.
  Color startColor = kWhite;
  Vector3 pivot;  ///< Moves each square off the point that it turns about, in its own sizes.

  float gravity = 0;                     ///< The acceleration toward the world's down.
  float drag = 0;                        ///< Speed falls to 1/e in 1/`drag` seconds.
  AnimationCurve sizeOverLifetime;       ///< A factor over 0..1 of the life; 1 without keys.
  std::vector<Color> colorOverLifetime;  ///< Factors at even steps of the life.

  /// Goes on after a pause; starts a new cycle when the emission is over.
  void Play();
  void Pause() { isPaused = true; }

  /// Ends the emission; the living particles live on.
  void Stop() { isEmitting = false; }
  void Clear() { particles.clear(); }

  /// Advances this system alone by hand, and leaves it paused. The first call starts one that is idle. While
  /// the system is switched off no time passes for it.
  void Simulate(float seconds);

  /// Whether it emits or has particles.
  bool IsAlive() const { return isEmitting || !particles.empty(); }
  bool IsPlaying() const { return IsAlive() && !isPaused; }
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  /// The seconds that it has advanced since it was started.
  float GetTime() const { return static_cast<float>(time); }

  void OnEnable() override;
  void OnDisable() override;

  /// For the frame loop.
  static void AdvanceAll();

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size;
    float rotation;
    float spin;
    float lifetime;
    float age = 0;
  };

  void Advance(float seconds);
  void MoveParticles(float seconds);
  void EmitBetween(double from, double to);
  bool IsBurstBetween(const ParticleBurst& burst, double from, double to) const;
  void Emit(int count);
  Ray DrawLaunch() const;
  Color ColorAt(float life) const;

  const Geometry* GeometryFor(const Camera& camera, Matrix4& localToWorld) override;

  std::vector<Particle> particles;
  Geometry quads;
  double time = 0;
  float owedParticles = 0;  ///< The fraction of a particle that `rate` has built up.
  bool isEmitting = false;
  bool isPaused = false;
  bool isListed = false;
};

}  // namespace quarn
