/*
 * Turns draw calls into OpenGL commands. `SetTarget` and one of the view setters come first, then
 * `Draw` picks a compiled program, fills its uniforms, applies the material's state and binds the
 * geometry. GPU copies are made lazily: textures, render targets and geometry each hold handles
 * that are filled when first needed, and refilled in a new context. The view's values live in a
 * property block, which is searched after those of the call and the material. OpenGL's state is
 * global, so several steps below depend on their order.
 */
#include "engine/render/gl/device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <memory>

#include "engine/base/error.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/scene/transform.h"

namespace quarn::gl {
namespace {

const PropertyId kLocalToWorld("uLocalToWorld");
const PropertyId kWorldToClip("uWorldToClip");
const PropertyId kCameraPosition("uCameraPosition");
const PropertyId kCameraForward("uCameraForward");
const PropertyId kFogColor("uFogColor");
const PropertyId kFogRange("uFogRange");

/// How far in front of and behind z = 0 a flat view still shows things.
constexpr float kFlatViewDepth = 10000;

// Null until `Get` first succeeds, and again after `Close`.
std::unique_ptr<Device> device;

/// OpenGL takes an offset into the bound buffer in the guise of a pointer.
const void* BufferOffset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

/// In the order of the locations in shaders/include/prelude.glsl.
void DescribeVertexLayout() {
  GLuint location = 0;
  // Each use takes the next location, so the order of the calls below is the layout. Types other
  // than float are normalized: a colour byte of 255 reaches the shader as 1.
  const auto channel = [&](size_t offset, GLint parts, GLenum type = GL_FLOAT) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, parts, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
  };
  channel(offsetof(Vertex, position), 3);
  channel(offsetof(Vertex, normal), 3);
  channel(offsetof(Vertex, color), 4, GL_UNSIGNED_BYTE);
  channel(offsetof(Vertex, uv0), 2);
  channel(offsetof(Vertex, uv1), 2);
  channel(offsetof(Vertex, uv2), 2);
  channel(offsetof(Vertex, uv3), 2);
  channel(offsetof(Vertex, tangent), 4);
}

template <class T>
void FillBuffer(GLenum binding, const Handle& buffer, const std::vector<T>& items) {
  // The index buffer's binding is part of the bound vertex array, so the geometry's own vertex
  // array must be bound before its indices are filled.
  glBindBuffer(binding, buffer.Name());
  glBufferData(binding, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_DYNAMIC_DRAW);
}

// A bound sampler overrides the texture's own filter and wrap settings, so a texture can change
// modes without any change to its GPU copy.
Handle MakeSampler(GLint filter, GLint wrap) {
  Handle sampler(Kind::Sampler);
  glSamplerParameteri(sampler.Name(), GL_TEXTURE_MIN_FILTER, filter);
  glSamplerParameteri(sampler.Name(), GL_TEXTURE_MAG_FILTER, filter);
  glSamplerParameteri(sampler.Name(), GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(sampler.Name(), GL_TEXTURE_WRAP_T, wrap);
  return sampler;
}

GLenum ToGl(const RenderState::Factor& factor, const Material& material) {
  // In the order of `BlendFactor`.
  constexpr std::array<GLenum, 11> kFactors{GL_ZERO,
                                            GL_ONE,
                                            GL_DST_COLOR,
                                            GL_SRC_COLOR,
                                            GL_ONE_MINUS_DST_COLOR,
                                            GL_SRC_ALPHA,
                                            GL_ONE_MINUS_SRC_COLOR,
                                            GL_DST_ALPHA,
                                            GL_ONE_MINUS_DST_ALPHA,
                                            GL_SRC_ALPHA_SATURATE,
                                            GL_ONE_MINUS_SRC_ALPHA};
  // A factor is either fixed or read from a float property of the material. The number is clamped
  // to the table: 5 gives `GL_SRC_ALPHA`, while 42 becomes 10 and gives `GL_ONE_MINUS_SRC_ALPHA`.
  const int number =
      factor.property ? ToInt(material.GetFloat(*factor.property)) : static_cast<int>(factor.fixed);
  return kFactors[Clamp<int>(number, 0, kFactors.size() - 1)];
}

Vector4 Widened(Vector3 v) { return {v.x, v.y, v.z, 0}; }

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

void ApplyState(const Material& material) {
  const RenderState& state = material.GetShader()->State();
  const GLenum source = ToGl(state.source, material);
  const GLenum destination = ToGl(state.destination, material);
  // One and zero simply replace what is there, which needs no blending.
  Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
  // Alpha is not weighted by itself, so that drawing over an opaque target leaves it opaque.
  glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
  Switch(GL_DEPTH_TEST, state.depth != RenderState::Depth::Off);
  // The depth and colour masks outlast this draw and also limit `glClear`, which is why the
  // clearing methods set them again.
  glDepthMask(state.depth == RenderState::Depth::Write);
  Switch(GL_CULL_FACE, state.cull != RenderState::Cull::Off);
  glCullFace(state.cull == RenderState::Cull::Front ? GL_FRONT : GL_BACK);
  glColorMask(state.writesColor, state.writesColor, state.writesColor, state.writesColor);
}

}  // namespace

Device& Device::Get() {
  if (!device) {
    // The context must be current before the constructor runs, since that already calls OpenGL. If
    // opening throws, `device` stays null and the next call tries again.
    if (!openContext) throw Error("nothing can be drawn without a host");
    openContext();
    device = std::make_unique<Device>();
  }
  return *device;
}

void Device::Close() {
  // The device goes first, while its handles still count as belonging to the open context and so
  // delete their objects. `ForgetAll` then empties the handles held elsewhere, by geometry and
  // textures.
  device.reset();
  Handle::ForgetAll();
}

int Device::ProgramCount() {
  if (!device) return 0;
  // Programs that failed to build stay in the map too, and are left out here.
  return static_cast<int>(
      std::ranges::count_if(device->programs, [](const auto& entry) { return entry.second.IsUsable(); }));
}

Device::Device() : white(Kind::Texture) {
  // Rows are uploaded without padding. At the default alignment of 4, OpenGL would expect a row of
  // three one-byte texels to take four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Front faces run clockwise, as the corners of `Geometry::AddQuad` do: lower left, upper left,
  // upper right.
  glFrontFace(GL_CW);
  // Equal depth passes, so flat shapes that share z = 0 can cover one another in the order they
  // are drawn.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  samplers = {{{MakeSampler(GL_NEAREST, GL_REPEAT), MakeSampler(GL_NEAREST, GL_CLAMP_TO_EDGE)},
               {MakeSampler(GL_LINEAR, GL_REPEAT), MakeSampler(GL_LINEAR, GL_CLAMP_TO_EDGE)}}};
  constexpr Color32 kWhiteTexel = ToColor32(kWhite);
  // One white texel stands in wherever a sampler has no usable texture, so multiplying by it
  // changes nothing.
  glBindTexture(GL_TEXTURE_2D, white.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &kWhiteTexel);
}

void Device::SetTarget(const RenderTexture& newTarget) {
  // Only the address is kept, so the target must outlive its use here. The framebuffer handle
  // tells whether its storage exists in this context; if so, binding it is enough and its contents
  // stay.
  target = &newTarget;
  glViewport(0, 0, target->Width(), target->Height());
  if (target->framebuffer) return glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Name());

  Allocate(*target, GL_RGBA8);
  target->framebuffer = Handle(Kind::Framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer.Name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->gpuTexture.Name(), 0);
  if (target->HasDepth()) {
    target->depthBuffer = Handle(Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->Width(), target->Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              target->depthBuffer.Name());
  }
  // New storage has undefined contents. Clearing works only now, with the new framebuffer bound
  // and its attachments in place.
  ClearColor(kClear);
  ClearDepth();
}

void Device::ClearColor(Color color) {
  glColorMask(true, true, true, true);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Device::ClearDepth() {
  glDepthMask(true);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void Device::SetView(const Camera& camera) {
  // The right-hand matrix applies first: world to view, then view to clip.
  view.SetMatrix(kWorldToClip, camera.Projection() * camera.WorldToView());
  view.SetVector(kCameraPosition, Widened(camera.GetTransform().Position()));
  view.SetVector(kCameraForward, Widened(camera.GetTransform().Forward()));
  // The alpha is the fog's strength.
  const Color fog = RenderSettings::fogColor;
  view.SetColor(kFogColor, {fog.r, fog.g, fog.b, RenderSettings::fog ? 1.0f : 0.0f});
  view.SetVector(kFogRange, {RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, 0, 0});
}

void Device::SetFlatView(Vector2 size) {
  // Maps 0 to `size` onto OpenGL's -1 to 1. With a width of 200, x = 150 becomes 150 * 2 / 200 - 1
  // = 0.5. Neither side of `size` may be zero.
  view.SetMatrix(kWorldToClip,
                 Matrix4::Compose({-1, -1, 0}, {}, {2 / size.x, 2 / size.y, 1 / kFlatViewDepth}));
  view.SetVector(kCameraPosition, {size.x / 2, size.y / 2, -kFlatViewDepth, 1});
  view.SetVector(kCameraForward, Widened(kForward));
  view.SetColor(kFogColor, kClear);
}

void Device::Draw(const DrawCall& call, int pass) {
  if (!call.geometry || !call.material || !call.material->GetShader()) return;
  const uint32_t corners = call.geometry->CornerCount();
  // Also ends the draw for empty geometry, where 0 >= 0, and keeps the subtraction below from
  // wrapping around.
  if (call.firstCorner >= corners) return;
  const Program& program = ProgramFor(*call.material, pass);
  if (!program.IsUsable()) return;

  glUseProgram(program.Name());
  // Uniforms are written to the program in use, so this follows `glUseProgram`. It must come
  // before `ApplyState`, because binding a render texture that has no storage yet clears it, which
  // resets the colour and depth masks.
  for (const Program::Uniform& uniform : program.Uniforms()) SetUniform(uniform, call);
  ApplyState(*call.material);
  Bind(*call.geometry);
  // The range is cut at the end of the geometry: with 12 corners, a first corner of 6 and the
  // default count, 6 are drawn.
  const auto count = static_cast<GLsizei>(std::min(call.cornerCount, corners - call.firstCorner));
  if (call.geometry->Indices().empty()) {
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(call.firstCorner), count);
  } else {
    // The offset is in bytes, so a first corner of 6 starts at byte 24 of the index buffer.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, BufferOffset(call.firstCorner * sizeof(uint32_t)));
  }
  ++RenderStats::drawCalls;
}

Bitmap Device::ReadPixels() {
  // Reads the framebuffer that is bound, so `SetTarget` must come first. OpenGL delivers the
  // bottom row first.
  Bitmap picture(target->Width(), target->Height());
  glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  return picture;
}

void Device::Present(const RenderTexture& picture, Rect area) {
  SetTarget(picture);
  // `SetTarget` bound the picture for both reading and drawing. Replacing only the drawing side
  // with the window, framebuffer 0, leaves the picture as the source of the blit. The window stays
  // bound for drawing afterwards, so the next draw into a texture needs `SetTarget` again.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  ClearColor(kBlack);
  glBlitFramebuffer(0, 0, picture.Width(), picture.Height(), RoundToInt(area.x), RoundToInt(area.y),
                    RoundToInt(area.Max().x), RoundToInt(area.Max().y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

const Program& Device::ProgramFor(const Material& material, int pass) {
  const Program::Key key{material.GetShader(), material.Variant(), pass, Shader::globalMaximumLOD};
  // The program is compiled only if the key is new. A failed one is kept as well, so a broken
  // shader is not compiled again on each draw. The key includes the global LOD limit, since that
  // is compiled into the source. Map entries do not move, so the reference survives later
  // insertions.
  return programs.try_emplace(key, key).first->second;
}

template <class T>
const T* Device::Find(PropertyId id, const DrawCall& call) const {
  // The first block that has the value wins: the call's own properties, then the material's, then
  // the view's. The call's block may be null.
  for (const PropertyBlock* block :
       std::array<const PropertyBlock*, 3>{call.properties, call.material, &view}) {
    if (const T* value = block ? block->Find<T>(id) : nullptr) return value;
  }
  return nullptr;
}

void Device::SetUniform(const Program::Uniform& uniform, const DrawCall& call) {
  if (uniform.type == GL_SAMPLER_2D) {
    const auto* property = Find<Ref<Texture>>(uniform.id, call);
    // The call's main texture takes precedence over both property blocks, but only for the main
    // texture's uniform.
    const bool isReplaced = call.mainTexture && uniform.id == property::kMainTexture;
    return BindTexture(uniform.textureUnit, isReplaced ? call.mainTexture
                                            : property ? property->Get()
                                                       : nullptr);
  }
  if (uniform.type == GL_FLOAT_MAT4) {
    // The object's matrix comes straight from the call, and no property can replace it.
    const Matrix4* found = uniform.id == kLocalToWorld ? &call.localToWorld : Find<Matrix4>(uniform.id, call);
    const Matrix4 matrix = found ? *found : Matrix4();
    return glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix.columns[0].x);
  }
  const auto* found = Find<Vector4>(uniform.id, call);
  // Floats, vectors and colours are all looked up as `Vector4`, and the uniform's type decides how
  // many parts are sent. A value found nowhere falls back to the default noted when the program
  // was built.
  const Vector4 v = found ? *found : uniform.whenUnset;
  switch (uniform.type) {
    case GL_FLOAT:
      return glUniform1f(uniform.location, v.x);
    case GL_FLOAT_VEC2:
      return glUniform2f(uniform.location, v.x, v.y);
    case GL_FLOAT_VEC3:
      return glUniform3f(uniform.location, v.x, v.y, v.z);
    case GL_FLOAT_VEC4:
      return glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
    default:
      return glUniform1i(uniform.location, ToInt(v.x));
  }
}

void Device::BindTexture(int unit, const Texture* texture) {
  // The unit has to be selected first, because `glBindTexture` acts on the active one.
  glActiveTexture(GL_TEXTURE0 + unit);
  // Sampling the target is undefined, so it counts as unset.
  if (!texture || texture == target) {
    glBindSampler(unit, samplers[0][0].Name());
    return glBindTexture(GL_TEXTURE_2D, white.Name());
  }
  glBindSampler(unit,
                samplers[static_cast<int>(texture->filterMode)][static_cast<int>(texture->wrapMode)].Name());
  if (const auto* inMemory = dynamic_cast<const Texture2D*>(texture)) return Bind(*inMemory);

  // Whatever is not a `Texture2D` is taken to be a `RenderTexture`; another kind of texture would
  // need its own case before this cast.
  const auto& drawn = static_cast<const RenderTexture&>(*texture);
  if (!drawn.framebuffer) {
    // Being made a target is what first gives it texels.
    const RenderTexture& previous = *target;
    SetTarget(drawn);
    SetTarget(previous);
  }
  // Must come last, since allocating above also binds a texture to this unit.
  glBindTexture(GL_TEXTURE_2D, drawn.gpuTexture.Name());
}

void Device::Bind(const Geometry& geometry) {
  if (!geometry.vertexArray) {
    geometry.vertexArray = Handle(Kind::VertexArray);
    geometry.vertexBuffer = Handle(Kind::Buffer);
    geometry.indexBuffer = Handle(Kind::Buffer);
    // Handles are also empty after a change of context. The new buffers then hold nothing, even if
    // the triangles have not been edited since their last upload.
    geometry.isStale = true;
    glBindVertexArray(geometry.vertexArray.Name());
    glBindBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer.Name());
    // The vertex array remembers the layout together with the buffer bound at this moment, so
    // describing it once is enough.
    DescribeVertexLayout();
  }
  glBindVertexArray(geometry.vertexArray.Name());
  // Reads and clears the mark in one step, so unchanged geometry is uploaded once.
  if (!std::exchange(geometry.isStale, false)) return;
  FillBuffer(GL_ARRAY_BUFFER, geometry.vertexBuffer, geometry.vertices);
  // Filling also ties the index buffer to the vertex array bound above, which `glDrawElements`
  // relies on.
  FillBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.indexBuffer, geometry.indices);
  RenderStats::verticesUploaded += std::ssize(geometry.vertices);
}

void Device::Bind(const Texture2D& texture) {
  const bool isAlpha = texture.format == TextureFormat::Alpha8;
  if (!texture.gpuTexture) {
    Allocate(texture, isAlpha ? GL_R8 : GL_RGBA8);
    if (isAlpha) {
      // The single channel is stored as red but read as alpha, with the colours fixed at one: a
      // byte of 255 is sampled as (1, 1, 1, 1), and 0 as (1, 1, 1, 0).
      for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
      }
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    // New storage is empty, so all rows must be sent, whatever was marked before.
    texture.firstStaleRow = 0;
    texture.endOfStaleRows = texture.Height();
  }
  glBindTexture(GL_TEXTURE_2D, texture.gpuTexture.Name());

  const int first = std::exchange(texture.firstStaleRow, 0);
  // The marked rows run from the first up to but not including the end: 10 and 14 send rows 10 to
  // 13. Both marks fall back to 0, so the next bind returns below without uploading.
  const int rows = std::exchange(texture.endOfStaleRows, 0) - first;
  if (rows <= 0) return;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), rows, isAlpha ? GL_RED : GL_RGBA,
                  GL_UNSIGNED_BYTE, &texture.bytes[first * texture.RowBytes()]);
  RenderStats::texelsUploaded += int64_t{rows} * texture.Width();
}

void Device::Allocate(const Texture& texture, uint32_t format) {
  texture.gpuTexture = Handle(Kind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture.gpuTexture.Name());
  // The storage is immutable, with a single level, so a new size or format needs a new handle. The
  // texture stays bound, which lets `Bind` set its swizzles right after this.
  glTexStorage2D(GL_TEXTURE_2D, 1, format, texture.Width(), texture.Height());
}

}  // namespace quarn::gl
