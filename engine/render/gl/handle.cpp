/*
 * Creates and deletes OpenGL objects, tying each to the context it was made in. Every handle
 * stores a context number, and counts as filled only while that equals `currentContext`.
 * `ForgetAll` raises the number, which empties all older handles at once without visiting them.
 */
#include "engine/render/gl/handle.h"

#include <GLES3/gl3.h>

namespace quarn::gl {
namespace {

// Starts at 1 so that a default handle, with context 0, is empty.
uint32_t currentContext = 1;
int liveCount = 0;

}  // namespace

Handle::Handle(Kind kind) : context(currentContext), kind(kind) {
  switch (kind) {
    case Kind::Texture:
      glGenTextures(1, &name);
      break;
    case Kind::Buffer:
      glGenBuffers(1, &name);
      break;
    case Kind::VertexArray:
      glGenVertexArrays(1, &name);
      break;
    case Kind::Framebuffer:
      glGenFramebuffers(1, &name);
      break;
    case Kind::Renderbuffer:
      glGenRenderbuffers(1, &name);
      break;
    case Kind::Sampler:
      glGenSamplers(1, &name);
      break;
    case Kind::Program:
      name = glCreateProgram();
      break;
  }
  ++liveCount;
}

Handle& Handle::operator=(Handle&& other) noexcept {
  // After the swap `other` owns the former object and deletes it when it is destroyed.
  std::swap(name, other.name);
  std::swap(context, other.context);
  std::swap(kind, other.kind);
  return *this;
}

Handle::~Handle() {
  // An object of a closed context is gone, and its name may now belong to another.
  if (!*this) return;
  switch (kind) {
    case Kind::Texture:
      glDeleteTextures(1, &name);
      break;
    case Kind::Buffer:
      glDeleteBuffers(1, &name);
      break;
    case Kind::VertexArray:
      glDeleteVertexArrays(1, &name);
      break;
    case Kind::Framebuffer:
      glDeleteFramebuffers(1, &name);
      break;
    case Kind::Renderbuffer:
      glDeleteRenderbuffers(1, &name);
      break;
    case Kind::Sampler:
      glDeleteSamplers(1, &name);
      break;
    case Kind::Program:
      glDeleteProgram(name);
      break;
  }
  --liveCount;
}

Handle::operator bool() const { return context == currentContext; }

int Handle::LiveCount() { return liveCount; }

void Handle::ForgetAll() {
  ++currentContext;
  liveCount = 0;
}

}  // namespace quarn::gl
