// A linked shader program built from two source strings; compile and link errors are logged with the
// program's name and leave it unusable (valid() false) instead of stopping the game.
#pragma once

#include <string>

#include "engine/backends/gles3/Gl.h"

namespace eng::render {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram() = default;  // GL objects go with release(); a destructor may run with no context current

  bool build(std::string name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return id_ != 0; }
  GLuint id() const { return id_; }
  GLint uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

  // Deletes the program (its context is current).
  void release();
  // The context went away and took the program with it: only the handle is dropped.
  void forget() { id_ = 0; }

 private:
  std::string name_;
  GLuint id_ = 0;
};

}  // namespace eng::render
