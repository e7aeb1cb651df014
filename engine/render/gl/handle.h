#pragma once

#include <cstdint>
#include <utility>

namespace quarn::gl {

enum class Kind : uint8_t { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Sampler, Program };

/// Owns one OpenGL object. It starts out empty, and is empty again once its context has closed, so whatever
/// holds one makes its GPU copy when it is first drawn and costs nothing in a run that never draws.
class Handle {
 public:
  Handle() = default;
  explicit Handle(Kind kind);
  Handle(Handle&& other) noexcept { *this = std::move(other); }
  Handle& operator=(Handle&& other) noexcept;
  ~Handle();

  explicit operator bool() const;
  uint32_t Name() const { return name; }

  /// How many objects exist in the open context.
  static int LiveCount();

  /// The context has closed, and taken all objects with it.
  static void ForgetAll();

 private:
  uint32_t name = 0;
  uint32_t context = 0;
  Kind kind = Kind::Texture;
};

class Device;

}  // namespace quarn::gl
