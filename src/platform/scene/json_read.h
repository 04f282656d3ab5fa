#pragma once
// Reading small JSON content descriptions (textures, materials, meshes, scene
// sections). Only .cpp files include this. Each reader throws LoadError with a
// short reason; the caller adds the file name.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "platform/base/math.h"

namespace hm::jsonread {

using Json = nlohmann::json;

// [r, g, b(, a)] with parts 0..1, or "#rrggbb(aa)".
Color color(const Json& v, const char* what);
Vec2 vec2(const Json& v, const char* what);
float number(const Json& v, const char* what);
int integer(const Json& v, const char* what, int lo, int hi);
std::string string(const Json& v, const char* what);
bool boolean(const Json& v, const char* what);
// Parses text, or throws LoadError "line N: ...".
Json parse(const std::string& text);

}  // namespace hm::jsonread
