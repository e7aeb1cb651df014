#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// Has other objects copy its object's position, scale and rotation, with offsets, in each frame in which its
/// transform has changed, and switches them on and off with itself.
class UIChildTransformMgr : public Component {
 public:
  /// Each operation does nothing without `obj`, or without its flag.
  struct FollowItem : Shared {
    Ref<SceneObject> obj;
    Vector3 posOffset;  ///< In the space of the parent of `obj`.
    Vector3 scaleOffset;
    Vector3 angleOffset;
    bool followPosition = false;
    bool followScale = false;
    bool followAngle = false;
    bool followActive = false;

    void SetActive(bool active) const;

    /// `pos` is in the world; the scale and the angles are local.
    void SetPosition(Vector3 pos) const;
    void SetScale(Vector3 scale) const;
    void SetAngle(Vector3 angle) const;
  };

  std::vector<std::shared_ptr<FollowItem>> follows;
  bool needUpdate = false;  ///< The transform had changed in this frame's update.

  /// The last item for the object; a new one when there is none.
  FollowItem& AddItem(SceneObject* obj);

  /// Removes the first item for the object.
  void RemoveItem(SceneObject* obj);

  /// These make the object follow with the offset that it has now.
  void KeepPosFollow(SceneObject& obj);
  void KeepScaleFollow(SceneObject& obj);
  void KeepAngleFollow(SceneObject& obj);

  void SetFollowsActive(bool active);

  void OnEnable() override { SetFollowsActive(true); }
  void OnDisable() override { SetFollowsActive(false); }
  void Update() override;

 private:
  std::optional<uint32_t> followedVersion;  ///< Of the transform, when the followers last copied it.
};

}  // namespace quarn
