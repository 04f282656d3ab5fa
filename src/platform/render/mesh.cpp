/*
 * Computes bounds and normals for meshes, parses OBJ text into them, and registers the loader for
 * mesh assets. The parser gathers file positions, texture coordinates and normals in separate
 * lists, then builds one mesh vertex for each distinct corner combination the faces use. The asset
 * loader chooses between an inline primitive and an OBJ file; failures on either path become a
 * LoadError that ends in the fallback box.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>
#include <tuple>
#include <nlohmann/json.hpp>
#include "platform/core/errors.h"
#include "platform/base/log.h"
#include "platform/scene/json_read.h"
#include "platform/base/text.h"

namespace hm {

void Mesh::recalculateBounds() {
  if (positions.empty()) {
    boundsMin_ = boundsMax_ = Vec3(0);
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
  // lies away from it.
  boundsMin_ = boundsMax_ = positions.front();
  for (Vec3 p : positions) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
}

void Mesh::recalculateNormals() {
  // Clears earlier normals as well as matching the vertex count, since the loop below adds to what
  // is there.
  normals.assign(positions.size(), Vec3(0));
  // Written as t + 2 < size because size() - 2 would wrap around on an empty list; a trailing
  // incomplete triple is skipped.
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    const Vec3 n = cross(positions[b] - positions[a], positions[c] - positions[a]);  // length = 2 x area
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // A vertex that no triangle uses still has a zero sum here, and dividing that by its length
  // would give NaN.
  for (Vec3& n : normals) n = normalizedOrZero(n);
}

namespace {

// Stops at the first missing or malformed number, leaving later elements of out unset; text after
// the last wanted number is ignored.
bool parseFloats(std::istringstream& in, float* out, int count) {
  for (int i = 0; i < count; ++i)
    if (!(in >> out[i])) return false;
  return true;
}

// One face corner "v", "v/vt", "v//vn" or "v/vt/vn"; OBJ indices start at 1 and
// negative ones count back from the end. 0 stands for "not given".
bool parseCorner(const std::string& s, int counts[3], int out[3]) {
  out[0] = out[1] = out[2] = 0;
  std::size_t start = 0;
  // start may equal the size so that "3/" yields an empty second field, which counts as not given.
  // With counts {8, 0, 6}, "5//-1" gives 5, 0 and 6 - 1 + 1 = 6.
  for (int part = 0; part < 3 && start <= s.size(); ++part) {
    std::size_t slash = s.find('/', start);
    std::string_view field(s.data() + start, (slash == std::string::npos ? s.size() : slash) - start);
    if (!field.empty()) {
      int v = 0;
      auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
      // The whole field must be a number, so "3x" fails, and a written 0 is refused because 0
      // already marks an absent index.
      if (ec != std::errc() || p != field.data() + field.size() || v == 0) return false;
      if (v < 0) v = counts[part] + v + 1;
      // The caller indexes its lists with these values unchecked, so this range test is what keeps
      // those accesses in bounds.
      if (v < 1 || v > counts[part]) return false;
      out[part] = v;
    } else if (part == 0) {
      return false;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

bool Mesh::fromObj(const std::string& text, Mesh& out, std::string& error) {
  std::vector<Vec3> vs, vns;
  std::vector<Vec2> vts;
  // Maps a position/uv/normal combination to its mesh vertex. Corners that agree in all three
  // share a vertex; a different uv or normal at the same position makes a new one.
  std::map<std::tuple<int, int, int>, std::uint32_t> corners;
  // Parsing fills a local mesh, so a failure part way leaves out untouched.
  Mesh m;
  bool allNormals = true;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::string tag;
    if (!(in >> tag) || tag[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      error = cat("line ", number, ": ", why);
      return false;
    };
    float f[3];
    if (tag == "v") {
      if (!parseFloats(in, f, 3)) return fail("a vertex is \"v x y z\"");
      vs.push_back({-f[0], f[1], f[2]});  // right-handed file, left-handed world
    } else if (tag == "vn") {
      if (!parseFloats(in, f, 3)) return fail("a normal is \"vn x y z\"");
      // Normals are mirrored in X like the positions, or they would lean the wrong way.
      vns.push_back(normalizedOrZero(Vec3(-f[0], f[1], f[2])));
    } else if (tag == "vt") {
      if (!parseFloats(in, f, 2)) return fail("a texture coordinate is \"vt u v\"");
      vts.push_back({f[0], f[1]});
    } else if (tag == "f") {
      // Counted afresh at each face: negative indices count back from what has been read so far,
      // and a face cannot refer to a later line.
      int counts[3] = {static_cast<int>(vs.size()), static_cast<int>(vts.size()), static_cast<int>(vns.size())};
      std::vector<std::uint32_t> face;
      std::string c;
      while (in >> c) {
        int idx[3];
        if (!parseCorner(c, counts, idx)) return fail("bad face corner \"" + c + "\"");
        auto key = std::make_tuple(idx[0], idx[1], idx[2]);
        auto it = corners.find(key);
        if (it == corners.end()) {
          m.positions.push_back(vs[static_cast<std::size_t>(idx[0] - 1)]);
          m.uvs.push_back(idx[1] ? vts[static_cast<std::size_t>(idx[1] - 1)] : Vec2(0));
          m.normals.push_back(idx[2] ? vns[static_cast<std::size_t>(idx[2] - 1)] : Vec3(0));
          allNormals = allNormals && idx[2] != 0;
          it = corners.emplace(key, static_cast<std::uint32_t>(m.positions.size() - 1)).first;
        }
        face.push_back(it->second);
      }
      // Corners 0 1 2 3 fan into (0, 2, 1) and (0, 3, 2). With fewer than three the loop below
      // would add nothing and the face would vanish silently.
      if (face.size() < 3) return fail("a face needs at least three corners");
      // Fanned, with the winding turned to go with the mirrored X.
      for (std::size_t i = 1; i + 1 < face.size(); ++i) m.indices.insert(m.indices.end(), {face[0], face[i + 1], face[i]});
    }
    // Other statements (o, g, s, usemtl, mtllib, l, ...) say nothing about the shape.
  }
  if (m.indices.empty()) {
    error = "no faces";
    return false;
  }
  // One corner without a normal has them all recomputed, replacing those the file gave. Vertices
  // split by differing uvs are averaged separately, so shading can show a seam there. This must
  // come before the moves empty m.
  if (!allNormals) m.recalculateNormals();
  out.positions = std::move(m.positions);
  out.normals = std::move(m.normals);
  out.uvs = std::move(m.uvs);
  out.indices = std::move(m.indices);
  out.recalculateBounds();
  return true;
}

namespace {

// Reports every problem it detects by throwing LoadError, which loadMesh turns into the warning
// and the box.
std::unique_ptr<Mesh> fromSource(AssetStore& store, const std::string& source) {
  auto mesh = std::make_unique<Mesh>();
  if (!source.empty() && source.front() == '{') {
    const nlohmann::json d = jsonread::parse(source);
    if (!d.is_object() || !d.contains("primitive")) throw LoadError("an inline mesh is {\"primitive\": name}");
    jsonread::checkKeys(d, {"primitive", "comment"});
    const std::string name = jsonread::string(d["primitive"], "\"primitive\"");
    PrimitiveShape shape;
    if (!primitiveFromName(name, shape))
      throw LoadError("unknown primitive \"" + name + "\" (box, plane, quad, sphere, cylinder, capsule)");
    // Builds a new mesh instead of using the shared primitive(), because the caller takes
    // ownership of the result.
    return Mesh::makePrimitive(shape);
  }
  std::string text, error;
  if (!store.read(source, text, error)) throw LoadError(error);
  if (!Mesh::fromObj(text, *mesh, error)) throw LoadError(error);
  return mesh;
}

std::unique_ptr<Asset> loadMesh(AssetStore& store, const std::string& source, std::string&) {
  try {
    return fromSource(store, source);
  } catch (const LoadError& e) {
    store.log().warning(cat("mesh '", source, "': ", e.what(), "; using a box"));
    return Mesh::makePrimitive(PrimitiveShape::Box);
  }
}

HM_ASSET_KIND({Mesh::kAssetKind, loadMesh});

}  // namespace

}  // namespace hm
