#include "engine/backends/gles3/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace eng::render {

namespace {

GLuint compile(const std::string& program, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
  log::error("render: the {} shader of '{}' does not compile: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             program, text.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

bool GlProgram::build(std::string name, const char* vertexSource, const char* fragmentSource) {
  release();
  name_ = std::move(name);
  const GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log::error("render: the program '{}' does not link: {}", name_, text.data());
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void GlProgram::release() {
  if (id_) glDeleteProgram(id_);
  id_ = 0;
}

}  // namespace eng::render
