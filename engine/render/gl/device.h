#pragma once

#include <array>
#include <map>

#include "engine/reflect/callback.h"
#include "engine/render/draw_queue.h"
#include "engine/render/gl/program.h"

namespace quarn::gl {

/// Draws with OpenGL ES 3.0. Everything is drawn into render textures; only `Present` touches a window.
class Device {
 public:
  /// Makes a context current, or throws. The host sets it.
  static inline Callback<void()> openContext;

  /// Opens the context on first use, so a run that never draws never has one.
  static Device& Get();

  /// For the host, before it closes the context.
  static void Close();

  /// The usable programs compiled so far, one for each shader variant and pass that has been drawn. They are
  /// kept while the context is open.
  static int ProgramCount();

  Device();

  void SetTarget(const RenderTexture& newTarget);
  void ClearColor(Color color);
  void ClearDepth();

  /// Holds for the draws that follow. Only a camera's view has fog.
  void SetView(const Camera& camera);
  void SetFlatView(Vector2 size);

  void Draw(const DrawCall& call, int pass = 0);

  /// Of the target.
  Bitmap ReadPixels();

  /// Stretches `picture` over `area` of the window, in its pixels, with black around it.
  void Present(const RenderTexture& picture, Rect area);

 private:
  const Program& ProgramFor(const Material& material, int pass);
  void SetUniform(const Program::Uniform& uniform, const DrawCall& call);
  void BindTexture(int unit, const Texture* texture);
  static void Bind(const Geometry& geometry);
  static void Bind(const Texture2D& texture);
  static void Allocate(const Texture& texture, uint32_t format);

  template <class T>
  const T* Find(PropertyId id, const DrawCall& call) const;

  std::map<Program::Key, Program> programs;
  std::array<std::array<Handle, 2>, 2> samplers;  ///< By filter mode, then by wrap mode.
  Handle white;
  PropertyBlock view;
  const RenderTexture* target = nullptr;
};

}  // namespace quarn::gl
