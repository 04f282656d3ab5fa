#pragma once
// Triangle meshes: the built-in primitives and meshes loaded from OBJ files.
//
// Triangles wind so that cross(b - a, c - a) points out of the front face; seen
// from the front in the left-handed world that is clockwise, so the GL renderer
// draws with glFrontFace(GL_CW). Texture coordinates have v = 0 at the bottom.
//
// Primitive sizes: box 1 x 1 x 1; plane 10 x 10 in XZ facing +Y; quad 1 x 1 in XY
// facing -Z (towards a camera that looks along +Z at it); sphere diameter 1;
// cylinder and capsule 2 high (along Y) and 1 across. All centred on the origin.
//
// A Mesh asset is an OBJ file (v, vt, vn and f lines; polygons are fanned into
// triangles; missing normals are worked out, smooth) or an inline
// {"primitive": "sphere"}. OBJ files are right-handed, so X is mirrored (and the
// winding turned) on the way in. A file that cannot be read gives a box and one
// warning naming it. Meshes of glTF models come from their Model (model.h).
//
// A skinned mesh also has, per vertex, up to four joints (indices into its
// bindPoses, and into the joints of the SkinnedMeshRenderer that draws it) with
// their weights (adding up to 1), and per joint the inverse of its bind pose: the
// matrix from the mesh's space into the joint's space when the mesh was bound.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/base/asset.h"
#include <glm/mat4x4.hpp>
#include "platform/base/math.h"

namespace hm {

enum class PrimitiveShape { Box, Plane, Quad, Sphere, Cylinder, Capsule };

class Mesh : public Asset {
 public:
  static constexpr const char* kAssetKind = "Mesh";

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position
  std::vector<Vec2> uvs;      // one per position
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<Color> colors;  // one per position, or none (white)
  std::vector<std::array<std::uint8_t, 4>> joints;  // one per position on skinned meshes
  std::vector<Vec4> weights;                         // likewise
  std::vector<glm::mat4> bindPoses;                  // inverse bind matrices, one per joint

  bool skinned() const { return !joints.empty(); }

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  Vec3 boundsMin() const { return boundsMin_; }
  Vec3 boundsMax() const { return boundsMax_; }
  void recalculateBounds();
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();

  // Shared, made once per program.
  static const Mesh& primitive(PrimitiveShape shape);
  static std::unique_ptr<Mesh> makePrimitive(PrimitiveShape shape);

  // Parses OBJ text; false with `error` ("line N: ...") when it cannot.
  static bool fromObj(const std::string& text, Mesh& out, std::string& error);

 private:
  Vec3 boundsMin_{0, 0, 0}, boundsMax_{0, 0, 0};
};

// "box", "plane", ...; false for an unknown name.
bool primitiveFromName(const std::string& name, PrimitiveShape& out);

}  // namespace hm
