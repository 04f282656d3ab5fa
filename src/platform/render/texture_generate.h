#pragma once
// Texture generators behind the JSON descriptions (see texture.h). Only .cpp files
// include this.
#include <nlohmann/json_fwd.hpp>
#include "platform/render/texture.h"

namespace hm {

// Fills `out` from a {"generate": ...} description; throws LoadError.
void generateTexture(const nlohmann::json& description, Texture& out);
// Reads the "wrap" and "filter" keys when present; throws LoadError.
void readSampling(const nlohmann::json& description, Texture& out);

}  // namespace hm
