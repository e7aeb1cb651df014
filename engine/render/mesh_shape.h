#pragma once

#include "engine/render/geometry.h"

namespace quarn {

enum class MeshShapeKind {
  Box,
  Sphere,
  Cylinder,  ///< Along y.
  Cone,      ///< With its tip up.
  Quad,      ///< In the xy plane, seen from negative z.
};

/// A simple solid, of which authored meshes can be put together.
struct MeshShape {
  MeshShapeKind kind = MeshShapeKind::Box;
  Vector3 position;  ///< Of its centre.
  Vector3 size = kUnitScale;
  Vector3 rotation;  ///< Euler angles.
  Color color = kWhite;
  int bone = 0;

  void AddTo(Geometry& geometry) const;
};

}  // namespace quarn
