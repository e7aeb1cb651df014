#pragma once

#include <optional>
#include <vector>

#include "engine/base/animation_curve.h"
#include "engine/motion/bezier_path.h"
#include "engine/scene/transform.h"

namespace quarn {

class ParticleSystem;
class Tween;

enum class EffectShowType {
  Normal = 1,    ///< Stays at its attach point.
  FlyLine,       ///< Flies straight from one unit to the other.
  FlyParabola,   ///< Flies in an arc.
  VerticalFall,  ///< Falls straight down onto the end point.
  Center,        ///< Stands at the centre of its unit's formation.
};

/// An attach point of a unit. One that the unit lacks is its foot.
enum class PlacePos { Head = 1, Body, HandLeft, HandRight, Foot, Weapon, Weapon2 };

/// The root of an effect template, and of each copy that `EffectManager` plays. Times are seconds of the
/// effect's own clock, which runs from `Play` and stands still during a pause, like its particles.
class EffectInfo : public Component {
 public:
  float activeTime = 0;  ///< When a `Normal` effect counts as done.
  float startDelay = 0;  ///< Before its children show and its flight starts.
  PlacePos putSection = PlacePos::Body;
  PlacePos toSection = PlacePos::Body;

  /// In the attach point's space: at the start of an attack effect, at the end of any other.
  Vector3 offset;
  EffectShowType showType = EffectShowType::Normal;
  float flySpeed = 1;  ///< World units a second.
  AnimationCurve tweenCurve{{{0, 0, 0, 1.7f}, {1, 1, 0.3f, 0}}};
  float ctrlParam = 0;     ///< The height of the arc's control point, or of the fall.
  float parabolaX = 0;     ///< Where along the way the control point lies, from 0 to 1.
  float parabolaRMin = 0;  ///< The range of the arc's random tilt, in degrees.
  float parabolaRMax = 0;
  bool isAtkEffect = false;  ///< It starts on the source unit; else on the target.
  bool autoDestory = true;

  /// How long after `startDelay` an effect without a flight ends; -1 is its longest particle duration.
  float destroyHold = -1;
  Vector3 from;  ///< In the world; the manager works these two out.
  Vector3 to;
  bool followPosition = false;
  bool followAngle = false;
  Vector3 followAngleAxis{1, 1, 1};  ///< An axis is followed unless it is 0 here.
  bool lockRotation = false;         ///< It faces the world's forward when it starts.
  bool canNext = false;              ///< It is done, and the attack may go on.

  void SetFollowTrans(Transform* trans);

  /// Starts the effect; on an object that is not active, only marks it as done.
  void Play();

  /// A paused effect is hidden.
  void Pause();
  void Resume();

  /// Resumes all but attack effects.
  void ResumeAtkEffect();

 private:
  void OnCreate() override { canNext = false; }
  void OnEnable() override;
  void Update() override;
  void AfterUpdate() override;

  void BeginShowing();
  void SwitchChildren(bool on) const;

  std::optional<BezierPath> bezierPath;
  float flyTime = 0;
  Ref<Tween> flight;
  bool hasFlown = false;
  Ref<Transform> followTrans;
  float clock = 0;
  bool isPause = true;
  bool showing = false;
  std::vector<Ref<ParticleSystem>> particleSystems;
};

using EffectList = std::vector<Ref<EffectInfo>>;

/// The geometry and timing of effects.
struct EffectFlyLogicHelper {
  /// None for an effect that does not fly, or has nowhere to fly to.
  static std::optional<BezierPath> GetFlyRoad(EffectShowType showType, Vector3 from, Vector3 to,
                                              float ctrlParam, float parabolaX, float parabolaRMin,
                                              float parabolaRMax);

  /// The longest duration among the active particle systems on and below the object.
  static float GetAllParticalsMaxDura(SceneObject& object);
};

}  // namespace quarn
