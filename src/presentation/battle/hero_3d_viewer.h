#pragma once

#include <vector>

#include "engine/ui/events/pointer_handlers.h"
#include "src/presentation/battle/battle_role.h"

namespace quarn {

/// Shows a battle unit inside a window. It turns when dragged, and plays its actions one after another; a
/// click of the `TButton` on the same object skips the pause between two.
class Hero3DViewer : public Component, public IDragHandler {
 public:
  static inline float delay = 5;  ///< Seconds of standing between two actions.

  /// The order of the show; a hero plays those that it has clips for.
  static inline std::vector<MapRoleActionType> playListS{MapRoleActionType::Skill,  MapRoleActionType::Win,
                                                         MapRoleActionType::Stand2, MapRoleActionType::Attack,
                                                         MapRoleActionType::Spec01, MapRoleActionType::Spec02,
                                                         MapRoleActionType::Spec03};

  int orderInLayer = 300;  ///< The hero's sorting order, which must be above the window's.
  float heroScale = 80;
  float planeOffset = -0.5f;
  bool canDrag = true;
  bool alwaysStand = false;
  bool isReflection = true;  ///< Material 1 of the hero's switcher; else material 2.
  int cacheSN = -1;          ///< Kept for the scripts, until the viewer is switched off.

  /// Takes a live copy of a unit's template. Ignored while the viewer's object is switched off.
  void AddHero(SceneObject& newHero);

  /// Destroys the hero.
  void RemoveHero();

  /// Also for later heroes; before the first, it is ignored.
  void SetGray(bool gray);

  void OnDrag(const PointerEventData& event) override;

 private:
  void OnFirstFrame() override;
  void OnEnable() override;
  void OnDisable() override;

  void PlaceHero();
  void PrepareReflection() const;
  void OnClick();
  void StartCycle();
  Routine ShowCycle();

  Ref<SceneObject> hero;
  Ref<BattleRole> battleRole;
  Ref<Renderer> render;
  std::vector<MapRoleActionType> playList;
  int curIndex = -1;
  RoutineHandle cycle;
  bool isGray = false;
};

}  // namespace quarn
