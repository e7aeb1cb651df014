#pragma once

#include <cstdint>

namespace quarn {

/// What the GPU has been given since the process began; compare two readings.
struct RenderStats {
  static inline int64_t framesDrawn = 0;
  static inline int64_t drawCalls = 0;
  static inline int64_t verticesUploaded = 0;
  static inline int64_t texelsUploaded = 0;

  /// The textures, buffers, programs and other OpenGL objects that exist now.
  static int LiveGpuObjects();

  /// Of those, the programs compiled for the shader variants drawn so far, which are kept while the context
  /// is open; which they are depends on what was on the screen at the moments that were drawn.
  static int CompiledPrograms();
};

}  // namespace quarn
