#pragma once

namespace quarn {

/// What a battle unit can do. The first five are attacks.
enum class MapRoleActionType {
  Attack,
  Spec01,
  Spec02,
  Spec03,
  Skill,
  Die,
  Hit,
  Run,
  Stand,
  Stand2,
  Win,
  Show
};

}  // namespace quarn
