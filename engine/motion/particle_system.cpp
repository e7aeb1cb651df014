/*
 * Emits particles, moves them and builds a camera-facing quad for each. An advance first moves and
 * ages the living particles, then adds those due in the time that passed, by bursts and by a
 * steady rate. Particles are kept in world space or in the object's own, as `worldSpace` says, and
 * emission, gravity and drawing must agree on which. Simulate runs the same advance by hand on a
 * paused system.
 */
#include "engine/motion/particle_system.h"

#include <algorithm>

#include "engine/motion/step_list.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace quarn {
namespace {

StepList<ParticleSystem> systems;
const FrameTask kAdvanceParticles(FramePhase::Particles, &ParticleSystem::AdvanceAll);

float Draw(FloatRange range) { return Random::Range(range.min, range.max); }
float DrawFraction() { return Random::Range(0.0f, 1.0f); }

/// A unit vector in the level plane.
Vector3 DrawHeading() {
  const float turn = 2 * kPi * DrawFraction();
  return {std::cos(turn), 0, std::sin(turn)};
}

/// A unit vector within `degrees` of straight up, evenly spread.
Vector3 DrawDirection(float degrees) {
  // On a sphere, equal bands of height have equal areas, so an even draw of the height spreads
  // directions evenly. 60 degrees draws from 0.5 to 1, and 180 from -1 to 1, the whole sphere.
  const float rise = Random::Range(std::cos(Radians(degrees)), 1.0f);
  // A rise of 0.6 leaves 0.8 for the level part. The clamp keeps a rounding error from putting a
  // negative number under the root.
  return DrawHeading() * std::sqrt(Clamp01(1 - rise * rise)) + kUp * rise;
}

}  // namespace

QUARN_DESCRIBE(FloatRange) {
  type.Constructor<float, float>();
  type.Field("min", &FloatRange::min, Authored | Scripts);
  type.Field("max", &FloatRange::max, Authored | Scripts);
}

QUARN_DESCRIBE(ParticleBurst) {
  type.Internal();
  type.Field("time", &ParticleBurst::time, Authored);
  type.Field("count", &ParticleBurst::count, Authored);
}

QUARN_DESCRIBE(ParticleShape) {
  type.Enumerator("Sphere", ParticleShape::Sphere);
  type.Enumerator("Cone", ParticleShape::Cone);
  type.Enumerator("Ring", ParticleShape::Ring);
}

QUARN_DESCRIBE(ParticleSystem, Renderer) {
  type.Field("duration", &ParticleSystem::duration, Authored | Scripts);
  type.Field("loop", &ParticleSystem::loop, Authored | Scripts);
  type.Field("playOnAwake", &ParticleSystem::playOnAwake, Authored | Scripts);
  type.Field("rate", &ParticleSystem::rate, Authored | Scripts);
  type.Field("bursts", &ParticleSystem::bursts, Authored);
  type.Field("maxParticles", &ParticleSystem::maxParticles, Authored | Scripts);
  type.Field("shape", &ParticleSystem::shape, Authored | Scripts);
  type.Field("radius", &ParticleSystem::radius, Authored | Scripts);
  type.Field("angle", &ParticleSystem::angle, Authored | Scripts);
  // Stored positions and velocities are in the space this chooses, so a change while particles
  // live would have them read in the other one.
  type.Field("worldSpace", &ParticleSystem::worldSpace, Authored);
  type.Field("startLifetime", &ParticleSystem::startLifetime, Authored | Scripts);
  type.Field("startSpeed", &ParticleSystem::startSpeed, Authored | Scripts);
  type.Field("startSize", &ParticleSystem::startSize, Authored | Scripts);
  type.Field("startRotation", &ParticleSystem::startRotation, Authored | Scripts);
  type.Field("spin", &ParticleSystem::spin, Authored | Scripts);
  type.Field("startColor", &ParticleSystem::startColor, Authored | Scripts);
  type.Field("pivot", &ParticleSystem::pivot, Authored | Scripts);
  type.Field("gravity", &ParticleSystem::gravity, Authored | Scripts);
  type.Field("drag", &ParticleSystem::drag, Authored | Scripts);
  type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime, Authored | Scripts);
  type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime, Authored | Scripts);
  type.Property("isPlaying", &ParticleSystem::IsPlaying);
  type.Property("particleCount", &ParticleSystem::ParticleCount);
  type.Property("time", &ParticleSystem::GetTime);
  type.Method("Play", &ParticleSystem::Play);
  type.Method("Pause", &ParticleSystem::Pause);
  type.Method("Stop", &ParticleSystem::Stop);
  type.Method("Clear", &ParticleSystem::Clear);
  type.Method("Simulate", &ParticleSystem::Simulate);
}

void ParticleSystem::Play() {
  // The pause is lifted in either case, since the exchange runs first. A system that was paused
  // while alive goes on with its time and its owed fraction; one that emits already is left as it
  // is.
  const bool resumes = std::exchange(isPaused, false) && IsAlive();
  if (resumes || isEmitting) return;
  isEmitting = true;
  time = 0;
  owedParticles = 0;
}

void ParticleSystem::Simulate(float seconds) {
  // A paused system is not started over, so calls add up: two of 0.5 seconds take it 1 second on.
  if (!isPaused && !IsAlive()) Play();
  Pause();
  if (IsActiveAndEnabled()) Advance(seconds);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (!std::exchange(isListed, true)) systems.Add(*this);
  if (playOnAwake && !isPaused) Play();
}

void ParticleSystem::OnDisable() {
  Renderer::OnDisable();
  // A paused system keeps its particles while switched off, and OnEnable does not restart it.
  if (isPaused) return;
  Stop();
  Clear();
}

void ParticleSystem::AdvanceAll() {
  systems.StepAll([](ParticleSystem& system) {
    if (system.IsPlaying() && system.IsActiveAndEnabled()) system.Advance(Time::deltaTime);
    // Kept equal to the answer, so that OnEnable adds the system again only after a step has found
    // it switched off.
    return system.isListed = system.IsActiveAndEnabled();
  });
}

void ParticleSystem::Advance(float seconds) {
  // Written so that NaN fails as well; time never runs backwards here.
  if (!(seconds > 0 && std::isfinite(seconds))) return;
  // Moves before emitting, so that new particles are first seen at their place of birth with age
  // 0.
  MoveParticles(seconds);
  const double from = std::exchange(time, time + seconds);
  if (isEmitting) EmitBetween(from, time);
}

void ParticleSystem::MoveParticles(float seconds) {
  const Transform& transform = GetTransform();
  // Particles in the object's space are scaled when drawn, so their gravity is only turned into
  // that space. Those in world space are not, so theirs takes the object's scale here.
  const Vector3 up =
      worldSpace ? kUp * std::abs(transform.LossyScale().y) : transform.Rotation().Inverse() * kUp;
  const Vector3 fall = up * (-gravity * seconds);
  // Exponential, so that the speed kept does not depend on how time is cut into steps: at drag 1,
  // two steps of 0.25 seconds keep 0.607 of it, as one of 0.5 does.
  const float speedKept = std::exp(-drag * seconds);
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity = particle.velocity * speedKept + fall;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
  }
  // The negated test also removes a particle whose lifetime is NaN.
  std::erase_if(particles, [](const Particle& particle) { return !(particle.age < particle.lifetime); });
}

void ParticleSystem::EmitBetween(double from, double to) {
  for (const ParticleBurst& burst : bursts) {
    if (IsBurstBetween(burst, from, to)) Emit(burst.count);
  }
  // The last step pays the rate only up to the end: with duration 1, rate 100 and a step from 0.95
  // to 1.05, about 5 particles are due, not 10.
  if (!loop && !(to < duration)) {
    to = duration;
    isEmitting = false;
  }
  // Fractions carry over: at rate 10 and steps of 0.016 seconds each step owes 0.16, and the
  // seventh reaches 1.12, which emits one and keeps 0.12. The lower bound covers a duration that
  // was shortened to before `from`.
  owedParticles += Clamp<float>(rate * static_cast<float>(to - from), 0, kParticleLimit);
  const int due = ToInt(owedParticles);
  owedParticles -= static_cast<float>(due);
  // Particles that find no room are dropped, not owed to a later step.
  Emit(due);
}

bool ParticleSystem::IsBurstBetween(const ParticleBurst& burst, double from, double to) const {
  double next = burst.time;
  // Time runs on through the loops, so the burst is moved to its first repeat at or after `from`.
  // With duration 2, a burst at 0.5 and a step from 4.4 to 4.6, 3.9 / 2 rounds up to 2 and gives
  // 4.5. A step longer than the duration still gives one burst.
  if (loop && duration > 0 && next < from) next += std::ceil((from - next) / duration) * duration;
  // The end is left out because the next step begins there, so no burst counts twice.
  return next >= from && next < to;
}

void ParticleSystem::Emit(int count) {
  // Negative when the maximum was lowered below the living count; the loop then adds nothing.
  const int room = Clamp(maxParticles, 0, kParticleLimit) - ParticleCount();
  // In world space the object's place counts only at birth, so its particles stay behind when it
  // moves.
  const Matrix4 toSimulation = worldSpace ? GetTransform().LocalToWorld() : Matrix4();
  for (int i = std::min(count, room); i > 0; --i) {
    const Ray launch = DrawLaunch();
    particles.push_back({.position = toSimulation.MultiplyPoint(launch.origin),
                         .velocity = toSimulation.MultiplyVector(launch.direction * Draw(startSpeed)),
                         .size = Draw(startSize),
                         .rotation = Draw(startRotation),
                         .spin = Draw(spin),
                         .lifetime = Draw(startLifetime)});
  }
}

Ray ParticleSystem::DrawLaunch() const {
  // The roots spread the births evenly over the volume or the area.
  if (shape == ParticleShape::Sphere) {
    const Vector3 outward = DrawDirection(180);
    // The volume inside a radius grows with its cube: a draw of 0.5 lands at 0.794 of the radius,
    // which holds half the volume.
    return {outward * (radius * std::cbrt(DrawFraction())), outward};
  }
  const Vector3 outward = DrawHeading();
  if (shape == ParticleShape::Ring) return {outward * radius, outward};
  // The start on the disc and the direction are drawn apart, so a particle near the rim need not
  // lean outward.
  return {outward * (radius * std::sqrt(DrawFraction())), DrawDirection(angle)};
}

Color ParticleSystem::ColorAt(float life) const {
  if (colorOverLifetime.empty()) return startColor;
  const int last = static_cast<int>(colorOverLifetime.size()) - 1;
  // With three colours, life 0.75 gives place 1.5, halfway between the second and the third. At
  // life 1 the step is the last index, and the bound on step + 1 keeps the read inside the list.
  const float place = Clamp01(life) * static_cast<float>(last);
  const int step = ToInt(place);
  return startColor * Lerp(colorOverLifetime[step], colorOverLifetime[std::min(step + 1, last)],
                           place - static_cast<float>(step));
}

const Geometry* ParticleSystem::GeometryFor(const Camera& camera, Matrix4& localToWorld) {
  if (particles.empty()) return nullptr;
  // Copied before `localToWorld` is reset. The corners are worked out in world space below, so the
  // caller must get the identity or they would be transformed twice.
  const Matrix4 toWorld = worldSpace ? Matrix4() : localToWorld;
  localToWorld = {};
  const Quaternion view = camera.GetTransform().Rotation();
  const float scale = std::abs(GetTransform().LossyScale().x);

  // One buffer serves every call, so the geometry given back holds only until the next one, for
  // another camera too.
  quads.Clear();
  for (const Particle& particle : particles) {
    const float life = particle.age / particle.lifetime;
    const float growth = sizeOverLifetime.Keys().empty() ? 1 : sizeOverLifetime.Evaluate(life);
    const float size = particle.size * growth * scale;
    // Added around the origin at first; the loop below reads these corners as offsets and puts the
    // final positions in their place.
    quads.AddQuad({-size / 2, -size / 2, size, size}, {0, 0, 1, 1}, ToColor32(ColorAt(life)));

    const Vector3 centre = toWorld.MultiplyPoint(particle.position);
    // Rolls the quad about its own forward axis first, then turns it to the camera's rotation.
    const Quaternion facing = view * Quaternion::AngleAxis(particle.rotation, kForward);
    // The last four vertices are those of the quad just added. The pivot is in units of the
    // particle's size and turns with the quad.
    for (Vertex& corner : std::span(quads.EditVertices()).last(4))
      corner.position = centre + facing * (corner.position + pivot * size);
  }
  return &quads;
}

}  // namespace quarn
