#pragma once

#include "engine/ui/graphic.h"

namespace quarn {

/// Catches pointers and draws nothing.
class TEmptyGraphic : public Graphic {
 protected:
  void OnPopulateMesh(VertexStream& /*stream*/) override {}
};

}  // namespace quarn
