#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace quarn {

struct GUIMaterialData;
class Material;
class TPixelMask;
class Texture;

/// A graphic that can be drawn gray.
class IGrayable {
 public:
  virtual ~IGrayable() = default;

  /// Above 0 is gray and 0 is not; -1, where a graphic starts, also lets it go without a material variant.
  virtual void ChangeGray(int gray) = 0;
};

/// Keeps its owner registered with the material variant that fits the owner's inputs. It looks the variant up
/// when an input changes, never per frame.
class PelkController {
 public:
  /// `updateMatEvent` tells the owner that it has another material.
  PelkController(Component& owner, Callback<void()> updateMatEvent);
  PelkController(const PelkController&) = delete;
  PelkController& operator=(const PelkController&) = delete;
  ~PelkController();

  /// Null when the owner needs no variant.
  const GUIMaterialData* SpecialMaterial() const { return specialMaterial.get(); }
  Material* VariantMaterial() const;

  /// The clip mask that the owner is under.
  TPixelMask* Mask() const;

  int Gray() const { return gray; }

  // The owner calls these after its own handling of the same event, and `RemoveMaterail` when it is
  // destroyed.
  void OnCreate(Texture* ownAlphaTex);
  void OnEnable();
  void OnTransformParentChanged();

  void ChangeAlphaTex(Texture* value, Texture* oldValue);
  void ChangeGray(int value);
  void SetSDF(bool v);

  /// These two count from the next change of another input.
  void ChangeSelfMask(Texture* value);
  void ChangeMainTex(Texture* value);

  /// Looks for the mask above the owner. At the top of the tree the owner keeps the one that it has.
  void UpdateParent();

  /// The two halves of a change: leaving the variant, and joining the one for the present inputs.
  void RemoveMaterail();
  void AddMaterial();

 private:
  template <class Input, class Value>
  void Change(Input& input, Value value);

  Component& obj;
  Callback<void()> updateMatEvent;
  std::shared_ptr<GUIMaterialData> specialMaterial;
  Ref<SceneObject> user;  ///< As registered; it still names the object once that is destroyed.
  Ref<TPixelMask> mask;
  Ref<Texture> mainTex;
  Ref<Texture> alphaTex;
  Ref<Texture> selfMaskTex;
  int gray = -1;
  bool isSDF = false;
  bool isNeedCheckOnEnable = true;
  bool ownerHasVariant = false;  ///< As far as the owner has been told.
};

}  // namespace quarn
