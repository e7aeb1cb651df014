/*
 * Keeps the mesh and material of a UI graphic up to date with little repeated work. Setters mark
 * the graphic, SetVerticesDirty queues it in a shared list, and the frame's mesh phase drains that
 * list through RebuildAllDirty, which has each graphic fill its mesh and then run its modifiers.
 * Material changes only set a flag, which RefreshMaterial clears when it takes the current
 * material and texture.
 */
#include "engine/ui/graphic.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

/// Graphics that keep marking each other wait for the next frame after this many rounds.
constexpr int kMaxFillRounds = 4;

// isQueued keeps a waiting graphic from being added twice. An entry may have become null by the
// time it is reached.
std::vector<Ref<Graphic>> dirtyGraphics;

const FrameTask kRebuildMeshes(FramePhase::Meshes, &Graphic::RebuildAllDirty);

}  // namespace

QUARN_DESCRIBE(Graphic, Component) {
  type.Requires<RectTransform>();
  type.Property("color", &Graphic::GetColor, &Graphic::SetColor, Authored | Scripts);
  type.Field("raycastTarget", &Graphic::raycastTarget, Authored | Scripts);
  type.Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial, Authored | Scripts);
  // Comes after "material" so that a copy ends up with the assigned material, and not with the default or the
  // variant that its original happens to be drawn with.
  type.Property("assignedMaterial", &Graphic::AssignedMaterial, &Graphic::SetMaterial, Authored);
  type.Property("mainTexture", &Graphic::MainTexture);
  type.Property("preferredWidth", &Graphic::PreferredWidth);
  type.Property("preferredHeight", &Graphic::PreferredHeight);
  type.Property("canvas", &Graphic::GetCanvas);
  type.Property("rectTransform", &Graphic::GetRectTransform);
  type.Method("SetNativeSize", &Graphic::SetNativeSize);
  type.Method("SetVerticesDirty", &Graphic::SetVerticesDirty);
  type.Method("SetMaterialDirty", &Graphic::SetMaterialDirty);
  type.Method("SetAllDirty", &Graphic::SetAllDirty);
}

QUARN_DESCRIBE(MeshModifier, Component) { type.Internal(); }

// The colour is written into the vertices, so a change needs a new fill, unlike the tint.
void Graphic::SetColor(Color value) { ChangeMeshInput(color, value); }

Material* Graphic::GetMaterial() const { return material ? material.Get() : &DefaultMaterial(); }

Material* Graphic::AssignedMaterial() const { return material; }

void Graphic::SetMaterial(Material* value) {
  material = value;
  SetMaterialDirty();
}

Material& Graphic::DefaultMaterial() {
  static Ref<Material> shared;
  // Made on first use, and again if the reference has become empty.
  if (!shared) shared = &Create<Material>(Shader::Find("UI/Default"));
  return *shared;
}

Texture* Graphic::MainTexture() const {
  Texture* own = material ? material->MainTexture() : nullptr;
  // White leaves the vertex colour as it is when the shader multiplies the two.
  return own ? own : &Texture2D::White();
}

Canvas* Graphic::GetCanvas() const {
  for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
    auto* canvas = object->GetComponent<Canvas>();
    // A disabled canvas is passed over, and the search goes on above it.
    if (canvas && canvas->IsEnabled()) return canvas;
  }
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!RectContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera)) return false;
  // The climb goes on to the root, past any canvas, and a single refusal is enough.
  for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
    for (const Component* component : object->Components()) {
      const auto* filter = dynamic_cast<const IRaycastFilter*>(component);
      if (filter && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
  }
  return true;
}

void Graphic::SetVerticesDirty() {
  areVerticesDirty = true;
  // Activity is tested first: if isQueued were set on an inactive graphic, it would count as
  // queued without being in the list, and later marks would not add it. Such a graphic keeps its
  // dirty flag, and OnEnable queues it.
  if (IsActiveAndEnabled() && !std::exchange(isQueued, true)) dirtyGraphics.emplace_back(this);
}

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::RebuildIfDirty() {
  // Cleared before the fill, so that a mark made during the fill survives and leads to another
  // one.
  if (!std::exchange(areVerticesDirty, false)) return;
  ++meshVersion;
  mesh.Clear();
  OnPopulateMesh(mesh);
  // By index, because a modifier may add or remove components.
  for (size_t i = 1; i < Owner().Components().size(); ++i) {
    Component* component = Owner().Components()[i];
    auto* modifier = component != this ? dynamic_cast<MeshModifier*>(component) : nullptr;
    if (modifier && modifier->IsActiveAndEnabled()) modifier->ModifyMesh(mesh);
  }
}

// Each round handles the entries present at its start, and marks made meanwhile wait for the next.
// With 3 queued, of which one marks a fourth, round one takes indices 0 to 2, round two takes
// index 3, and the others find nothing.
void Graphic::RebuildAllDirty() {
  size_t done = 0;
  for (int round = 0; round < kMaxFillRounds; ++round) {
    for (const size_t end = dirtyGraphics.size(); done < end; ++done) {
      // Copied out of the list, because a fill may append to it and move its storage.
      Graphic* graphic = dirtyGraphics[done];
      if (!graphic) continue;
      // Reset before the fill, so that the graphic can be queued again while it is being filled.
      graphic->isQueued = false;
      if (graphic->IsActiveAndEnabled()) Guarded([graphic] { graphic->RebuildIfDirty(); });
    }
  }
  // Removes only the handled entries; those left after the last round stay queued for the next
  // call.
  dirtyGraphics.erase(dirtyGraphics.begin(), dirtyGraphics.begin() + static_cast<ptrdiff_t>(done));
}

void Graphic::OnEnable() {
  CanvasSystem::NoteChange();
  SetAllDirty();
}

void Graphic::OnDisable() { CanvasSystem::NoteChange(); }

void Graphic::OnRectChanged() { SetVerticesDirty(); }

void Graphic::OnPopulateMesh(VertexStream& stream) {
  stream.AddQuad(GetRectTransform().GetRect(), ToColor32(color), {0, 0, 1, 1});
}

void Graphic::TakeSize(Vector2 size) const {
  RectTransform& rect = GetRectTransform();
  // With both anchors at the same point the parent's size adds nothing, so the size delta is the
  // whole size.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(size);
}

void Graphic::RefreshMaterial() {
  // Cleared before the virtual calls, so that a mark made by an override is kept.
  isMaterialDirty = false;
  drawnMaterial = GetMaterial();
  drawnTexture = MainTexture();
}

Graphic* MeshModifier::GetGraphic() const { return Owner().GetComponent<Graphic>(); }

void MeshModifier::SetVerticesDirty() const {
  // Without a graphic on the object there is nothing to refill.
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace quarn
