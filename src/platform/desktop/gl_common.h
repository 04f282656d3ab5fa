#pragma once
// GL ES 3.0 for the desktop sources only; never include this from a public header.
#include <GLES3/gl3.h>
#include <string>

namespace hm::desktop {

// Compiles and links a program; 0 with `error` set ("vertex shader: ...") on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace hm::desktop
