/*
 * Compiles a vertex and a fragment shader and links them, handing back one program name or 0 with
 * the driver's log in `error`. Failure paths delete the GL objects made so far, so the caller owns
 * only a returned program.
 */
#include "platform/desktop/gl_common.h"

namespace hm::desktop {

namespace {
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char log[1024] = {};
  glGetShaderInfoLog(s, sizeof log, nullptr, log);
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
  glDeleteShader(s);
  return 0;
}
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (ok) return p;
  char log[1024] = {};
  glGetProgramInfoLog(p, sizeof log, nullptr, log);
  error = std::string("link: ") + log;
  glDeleteProgram(p);
  return 0;
}

}  // namespace hm::desktop
