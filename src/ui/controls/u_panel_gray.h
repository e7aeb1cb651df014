#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphic.h"

namespace quarn {

/// Grays a panel's graphics and locks its controls. The state reaches them from the first frame on.
class UPanelGray : public Component {
 public:
  /// A material of the toolkit's shader for the scripts, made by the first panel.
  static inline Ref<Material> imageMat;

  std::vector<Ref<Graphic>> images;
  /// Parallel to `images`: the colours that they came with. Graying ignores them.
  std::vector<Color> colors;
  std::vector<Ref<Selectable>> selectables;
  bool isGray = false;

  /// A graphic on a button with the animation transition is left to its clips.
  void SetGray(bool v);

  /// Takes every graphic on and below the object that is switched on; `SetGray` then applies the state.
  void UpdateGraphics();

  /// The graphic takes the present state. One that is listed already only gets the new colour entry.
  void AddGraphic(Graphic& img) { AddGraphic(img, img.GetColor()); }
  void AddGraphic(Graphic& img, Color color);

  /// Gives the index that it had, or -1.
  int RemoveGraphic(Graphic* img);

  /// Drops the graphics that have been destroyed; before the first frame it does nothing.
  void RemoveMissImg();

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  int IndexOf(const Graphic* img) const;
  void RemoveAt(int index);
  void MatchColorsToImages();

  bool isStart = false;
};

}  // namespace quarn
