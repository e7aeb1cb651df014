/*
 * Puts a hero under the viewer and runs its show as a routine. `AddHero` places the model, picks
 * its material, gathers the playable actions and starts `ShowCycle`, whose handle is kept in
 * `cycle`. Switching off stops that routine and switching on starts it anew, while `StartCycle`
 * stops the old one first, so two never drive the same hero.
 */
#include "src/presentation/battle/hero_3d_viewer.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "src/ui/controls/t_button.h"

namespace quarn {
namespace {

constexpr Vector3 kFirstAngles{0, 150, 0};
constexpr int kReflectingMaterial = 1;
constexpr int kPlainMaterial = 2;

}  // namespace

QUARN_DESCRIBE(Hero3DViewer, Component) {
  type.StaticField("playListS", &Hero3DViewer::playListS, Scripts);
  type.StaticField("Delay", &Hero3DViewer::delay, Scripts);
  type.Field("orderInLayer", &Hero3DViewer::orderInLayer, Authored | Scripts);
  type.Field("heroScale", &Hero3DViewer::heroScale, Authored | Scripts);
  type.Field("planeOffset", &Hero3DViewer::planeOffset, Authored | Scripts);
  type.Field("canDrag", &Hero3DViewer::canDrag, Authored | Scripts);
  type.Field("alwaysStand", &Hero3DViewer::alwaysStand, Authored | Scripts);
  type.Field("isReflection", &Hero3DViewer::isReflection, Authored | Scripts);
  type.Field("cacheSN", &Hero3DViewer::cacheSN, Authored | Scripts);
  type.Method("AddHero", &Hero3DViewer::AddHero);
  type.Method("RemoveHero", &Hero3DViewer::RemoveHero);
  type.Method("SetGray", &Hero3DViewer::SetGray);
  type.Method("OnDrag", &Hero3DViewer::OnDrag);
}

void Hero3DViewer::AddHero(SceneObject& newHero) {
  if (!Owner().IsActiveSelf()) return;
  // Checked before any member changes, so a refused object leaves the current hero and its show as
  // they were.
  if (!newHero.GetComponent<BattleRole>()) throw Error("\"{}\" has no BattleRole", newHero.name);
  hero = &newHero;
  battleRole = newHero.GetComponent<BattleRole>();
  curIndex = -1;
  playList.clear();
  if (alwaysStand) battleRole->PlayAnim(MapRoleActionType::Stand, 0);

  PlaceHero();
  PrepareReflection();
  // With clips for `Attack` and `Skill` alone the list becomes `Skill`, `Attack`, in the order of
  // `playListS`.
  for (MapRoleActionType action : playListS) {
    if (battleRole->heroAnim->HasAnimType(action)) playList.push_back(action);
  }
  if (!alwaysStand) StartCycle();
  // Comes after `PlaceHero`, which finds `render`, and after the material switch, since a keyword
  // set earlier would stay on the material that was replaced.
  SetGray(isGray);
}

void Hero3DViewer::RemoveHero() {
  // It lasts until the frame has been drawn, and would show through the hero that takes its place.
  if (hero) hero->SetActive(false);
  Destroy(hero);
  StopRoutine(cycle);
}

void Hero3DViewer::SetGray(bool gray) {
  if (!render) return;
  if (Material* material = render->OwnMaterial()) material->SetKeyword("_GRAY", gray);
  isGray = gray;
}

void Hero3DViewer::OnDrag(const PointerEventData& event) {
  if (!canDrag || !hero) return;
  Transform& turned = hero->GetTransform();
  // A `delta.x` of 10 gives an angle of -10. The new turn stands on the right, so it goes about
  // the hero's own up axis.
  turned.SetLocalRotation(turned.LocalRotation() * Quaternion::AngleAxis(-event.delta.x, kUp));
}

void Hero3DViewer::OnFirstFrame() {
  auto* button = Owner().GetComponent<TButton>();
  if (!button) return;
  button->onClick.AddListener([self = Ref(this)] {
    if (self) self->OnClick();
  });
}

void Hero3DViewer::OnEnable() {
  if (!battleRole) return;
  // The show begins again with the first action, since `ShowCycle` adds 1 before it reads the
  // list.
  curIndex = -1;
  if (alwaysStand) {
    battleRole->PlayAnim(MapRoleActionType::Stand);
  } else {
    StartCycle();
  }
}

void Hero3DViewer::OnDisable() {
  cacheSN = -1;
  StopRoutine(cycle);
}

void Hero3DViewer::PlaceHero() {
  Transform& placed = hero->GetTransform();
  placed.SetParent(&GetTransform(), false);
  placed.SetLocalPosition({});
  placed.SetLocalScale(kUnitScale * heroScale);
  placed.SetLocalEulerAngles(kFirstAngles);
  render = hero->GetComponentInChildren<Renderer>(true);
  if (render) render->sortingOrder = orderInLayer;
}

void Hero3DViewer::PrepareReflection() const {
  auto* switcher = hero->GetComponent<MaterialSwitcher>();
  Material* material =
      switcher ? switcher->SwitchMat(isReflection ? kReflectingMaterial : kPlainMaterial) : nullptr;
  if (!material) return;
  // The hero stands at the viewer's origin, so the viewer's own height serves as that of the
  // mirror plane.
  material->SetFloat("_PlaneHeight", GetTransform().Position().y);
  material->SetFloat("_PlaneOffset", planeOffset);
}

void Hero3DViewer::OnClick() {
  // `Stand` is the type during the pause, so a click in the middle of an action does nothing.
  // `curIndex` is kept, and the show goes on with the next action.
  if (battleRole && !alwaysStand && battleRole->heroAnim->type == MapRoleActionType::Stand) StartCycle();
}

void Hero3DViewer::StartCycle() {
  StopRoutine(cycle);
  cycle = StartRoutine(ShowCycle());
}

Routine Hero3DViewer::ShowCycle() {
  // Tested in each round: a destroyed hero ends the show, and an empty list never reaches the
  // modulo by its size. With three actions the index runs 0, 1, 2, 0.
  while (battleRole && !playList.empty()) {
    curIndex = (curIndex + 1) % static_cast<int>(playList.size());
    const MapRoleActionType action = playList[curIndex];
    if (battleRole->heroEffect) battleRole->PlayAtkEffect(action, {}, nullptr, 1);
    const RoutineHandle returning = battleRole->PlayAnim(action, 0);
    if (returning.IsRunning()) {
      co_await returning;
    } else {
      // With no running handle to wait for, the round still gives up a frame here, even if `delay`
      // is 0.
      co_await NextFrame();
    }
    co_await Seconds(delay);
  }
}

}  // namespace quarn
