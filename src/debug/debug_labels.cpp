#include "src/debug/debug_labels.h"

#include <limits>

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace quarn {

namespace {

constexpr int kFontSize = 24;
constexpr float kMargin = 10;
constexpr Color kBackdrop{0, 0, 0, 0.6f};

template <class T>
T& AddTopLeft(SceneObject& parent, std::string name, float inset) {
  SceneObject& object = SceneObject::New(std::move(name));
  object.GetTransform().SetParent(&parent.GetTransform(), false);
  T& graphic = object.AddComponent<T>();
  graphic.raycastTarget = false;
  RectTransform& rect = graphic.GetRectTransform();
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetAnchoredPosition({inset, -inset});
  return graphic;
}

}  // namespace

void DebugLabels::Show(std::string lines) {
  // A scene load takes the objects away.
  if (!text || !backdrop) Build();
  text->SetText(std::move(lines));
  backdrop->GetRectTransform().SetSizeDelta(
      {text->PreferredWidth() + 2 * kMargin, text->PreferredHeight() + 2 * kMargin});
}

void DebugLabels::Hide() { DestroyImmediate(root); }

void DebugLabels::Build() {
  Hide();
  root = &SceneObject::New("DebugLabels");
  root->AddComponent<Canvas>().SetSortingOrder(std::numeric_limits<int>::max());
  backdrop = &AddTopLeft<Image>(*root, "backdrop", 0);
  backdrop->SetColor(kBackdrop);
  text = &AddTopLeft<Text>(*root, "text", kMargin);
  text->SetFontSize(kFontSize);
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(VerticalWrapMode::Overflow);
}

}  // namespace quarn
