/*
 * Compiles a shader variant into a program and lists its uniforms. Both stages come from the same
 * source and differ in the definitions put before it. Failures are thrown inside `Link` and
 * stopped in the constructor, which leaves the handle empty.
 */
#include "engine/render/gl/program.h"

#include <GLES3/gl3.h>

#include <array>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/scoped.h"

namespace quarn::gl {
namespace {

using Text = std::array<char, 1024>;

void AttachStage(GLuint program, GLenum stage, const Program::Key& key) {
  const std::string source =
      fmt::format("#version 300 es\n#define {} 1\n#define PASS {}\n#define SHADER_LOD {}\n{}{}",
                  stage == GL_VERTEX_SHADER ? "VERTEX" : "FRAGMENT", key.pass, key.lod,
                  key.shader->DefinesOf(key.variant), key.shader->Source());
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  // Once attached, the shader lives on until its program lets go of it, so this is right on
  // success and failure alike.
  const ScopeExit release([&] { glDeleteShader(shader); });
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);

  GLint isCompiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
  if (!isCompiled) {
    Text log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    throw Error("the shader \"{}\" does not compile: {}", key.shader->Name(), log.data());
  }
  glAttachShader(program, shader);
}

Handle Link(const Program::Key& key) {
  // If a step below throws, this handle deletes the unfinished program.
  Handle program(Kind::Program);
  AttachStage(program.Name(), GL_VERTEX_SHADER, key);
  AttachStage(program.Name(), GL_FRAGMENT_SHADER, key);
  glLinkProgram(program.Name());

  GLint isLinked = GL_FALSE;
  glGetProgramiv(program.Name(), GL_LINK_STATUS, &isLinked);
  if (!isLinked) {
    Text log{};
    glGetProgramInfoLog(program.Name(), log.size(), nullptr, log.data());
    throw Error("the shader \"{}\" does not link: {}", key.shader->Name(), log.data());
  }
  return program;
}

}  // namespace

Program::Program(const Key& key) {
  Guarded([&] { handle = Link(key); });
  if (handle) ListUniforms();
}

void Program::ListUniforms() {
  // `glUniform1i` below writes to the program in use.
  glUseProgram(Name());
  GLint count = 0;
  glGetProgramiv(Name(), GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  for (GLint i = 0; i < count; ++i) {
    Text name{};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(Name(), i, name.size(), nullptr, &size, &type, name.data());
    const GLint location = glGetUniformLocation(Name(), name.data());
    // An unset scale and offset must leave texture coordinates alone: scale 1, offset 0. Other
    // uniforms default to zero.
    const bool isScaleOffset = std::string_view(name.data()).ends_with("_ST");
    uniforms.push_back(
        {name.data(), location, type, nextUnit, isScaleOffset ? Vector4{1, 1, 0, 0} : Vector4{}});
    // Samplers get units 0, 1, 2 and so on, set once here because the program remembers them. Only
    // a sampler uses up a unit.
    if (type == GL_SAMPLER_2D) glUniform1i(location, nextUnit++);
  }
}

}  // namespace quarn::gl
