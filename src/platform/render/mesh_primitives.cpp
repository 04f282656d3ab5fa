// The built-in primitive meshes.
#include <cmath>
#include "platform/render/mesh.h"

namespace hm {

namespace {

// 24 segments are steps of 15 degrees.
constexpr int kAround = 24;     // segments around the sphere, cylinder and capsule
constexpr int kSphereRings = 16;
constexpr int kCapRings = 8;    // rings of each capsule half-sphere
constexpr float kPi = 3.14159265358979f;

// Appends shapes to the mesh it refers to, which must outlive it. Indices are offset by the
// vertices already present, so one mesh can take several shapes, as the cylinder does with its
// wall and two discs.
class Builder {
 public:
  explicit Builder(Mesh& m) : m_(m) {}

  // Adds to the three arrays together, which keeps them the same length, and returns the new
  // vertex's index.
  std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    m_.positions.push_back(p);
    m_.normals.push_back(n);
    m_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m_.positions.size() - 1);
  }

  // Leaves out triangles with no area (the poles of a sphere).
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 pa = m_.positions[a];
    // The squared cross product is four times the squared area. A small threshold is used because
    // the cosine at a pole comes out near zero, not exactly zero. In a sphere's bottom row a and d
    // coincide, so quad() loses its second triangle; in the top row b and c coincide and it loses
    // the first.
    if (sqrLength(cross(m_.positions[b] - pa, m_.positions[c] - pa)) < 1e-12f) return;
    m_.indices.insert(m_.indices.end(), {a, b, c});
  }

  // a bottom-left, b top-left, c top-right, d bottom-right as seen from the front.
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }

  // A flat grid facing `n`, centred on `centre`, `size` along right and up, where
  // up is given and right = cross(n, up) (so the front winding comes out right).
  void grid(Vec3 centre, Vec3 n, Vec3 up, Vec2 size, int segments) {
    // For a face towards -Z with up +Y this gives +X, which is on the right for a viewer looking
    // along +Z.
    const Vec3 right = cross(n, up);
    const std::uint32_t first = static_cast<std::uint32_t>(m_.positions.size());
    // Ten segments need eleven vertices a side: 121 vertices and 200 triangles for the plane.
    const int row = segments + 1;
    for (int j = 0; j <= segments; ++j)
      for (int i = 0; i <= segments; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        const float t = static_cast<float>(j) / static_cast<float>(segments);
        vertex(centre + right * ((s - 0.5f) * size.x) + up * ((t - 0.5f) * size.y), n, {s, t});
      }
    auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * row + i); };
    for (int j = 0; j < segments; ++j)
      for (int i = 0; i < segments; ++i) quad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  }

  // The normal follows from the latitude alone, while lift moves only the position. Two rings at
  // latitude 0 with different lifts therefore make a straight wall with level normals.
  struct Ring {
    float latitude;  // radians, -pi/2 (bottom) .. pi/2 (top)
    float lift;      // added to y
    float v;         // texture coordinate
  };
  // Rings of radius 0.5 around Y, joined from the bottom up.
  void lathe(const std::vector<Ring>& rings) {
    const std::uint32_t first = static_cast<std::uint32_t>(m_.positions.size());
    // The first and last vertex of a ring coincide but carry u = 0 and u = 1; sharing one would
    // squeeze the whole texture backwards into the last segment.
    const int row = kAround + 1;
    for (const Ring& r : rings)
      for (int i = 0; i <= kAround; ++i) {
        const float lon = 2 * kPi * static_cast<float>(i) / kAround;
        // The negative sine makes i advance to the right as seen from outside, from +Z towards -X,
        // which is the corner order quad() expects.
        const Vec3 n{-std::cos(r.latitude) * std::sin(lon), std::sin(r.latitude), std::cos(r.latitude) * std::cos(lon)};
        vertex(n * 0.5f + Vec3(0, r.lift, 0), n, {static_cast<float>(i) / kAround, r.v});
      }
    auto at = [&](int i, std::size_t k) { return first + static_cast<std::uint32_t>(static_cast<int>(k) * row + i); };
    for (std::size_t k = 0; k + 1 < rings.size(); ++k)
      for (int i = 0; i < kAround; ++i) quad(at(i, k), at(i, k + 1), at(i + 1, k + 1), at(i + 1, k));
  }

  // A flat disc of radius 0.5 at height y, facing up or down.
  void disc(float y, bool up) {
    // The disc has its own rim vertices even where a wall meets it, so flat and sideways normals
    // stay apart and the edge looks sharp.
    const Vec3 n{0, up ? 1.0f : -1.0f, 0};
    const std::uint32_t centre = vertex({0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t prev = 0;
    for (int i = 0; i <= kAround; ++i) {
      const float lon = 2 * kPi * static_cast<float>(i) / kAround;
      // Uses the same angles as lathe(), so the rim lines up with the wall's vertices.
      const Vec3 p{-0.5f * std::sin(lon), y, 0.5f * std::cos(lon)};
      const std::uint32_t v = vertex(p, n, {p.x + 0.5f, p.z + 0.5f});
      if (i > 0) {
        // The rim runs from +Z towards -X, so cross(v - centre, prev - centre) points to +Y; the
        // downward disc swaps the two.
        if (up) triangle(centre, v, prev);
        else triangle(centre, prev, v);
      }
      prev = v;
    }
  }

 private:
  Mesh& m_;
};

// Latitude and v rise evenly together: ring 0 is the bottom pole with v = 0, ring 8 the equator
// with v = 0.5, ring 16 the top pole with v = 1.
std::vector<Builder::Ring> sphereRings() {
  std::vector<Builder::Ring> rings;
  for (int j = 0; j <= kSphereRings; ++j) {
    const float t = static_cast<float>(j) / kSphereRings;
    rings.push_back({-kPi / 2 + kPi * t, 0, t});
  }
  return rings;
}

std::vector<Builder::Ring> capsuleRings() {
  std::vector<Builder::Ring> rings;
  for (int half = 0; half < 2; ++half)
    for (int j = 0; j <= kCapRings; ++j) {
      // The lower half runs from -pi/2 to 0 and the upper from 0 to pi/2. Latitude 0 thus appears
      // twice, at y = -0.5 and y = 0.5, and lathe() joins those two rings into the straight
      // middle.
      const float lat = (static_cast<float>(j) / kCapRings - 1 + static_cast<float>(half)) * kPi / 2;
      const float y = half == 0 ? -0.5f : 0.5f;
      // v follows height, mapping -1..1 to 0..1: the poles get 0 and 1, the ends of the straight
      // part 0.25 and 0.75.
      rings.push_back({lat, y, (0.5f * std::sin(lat) + y + 1) / 2});
    }
  return rings;
}

}  // namespace

std::unique_ptr<Mesh> Mesh::makePrimitive(PrimitiveShape shape) {
  auto mesh = std::make_unique<Mesh>();
  Builder b(*mesh);
  switch (shape) {
    case PrimitiveShape::Box: {
      // Each entry is a face's normal and its up direction. Faces share no vertices, so the box
      // has 24 of them and flat shading on each side.
      const Vec3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                                {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
      for (auto& f : faces) b.grid(f[0] * 0.5f, f[0], f[1], {1, 1}, 1);
      break;
    }
    case PrimitiveShape::Plane:
      b.grid({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 10}, 10);
      break;
    case PrimitiveShape::Quad:
      b.grid({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 1}, 1);
      break;
    case PrimitiveShape::Sphere:
      b.lathe(sphereRings());
      break;
    case PrimitiveShape::Cylinder:
      // Both rings sit at the equator, lifted to -1 and 1, which gives the open wall; the discs
      // close it.
      b.lathe({{0, -1, 0}, {0, 1, 1}});
      b.disc(1, true);
      b.disc(-1, false);
      break;
    case PrimitiveShape::Capsule:
      b.lathe(capsuleRings());
      break;
  }
  // Builder does not maintain the bounds, so they are computed once the shape is complete.
  mesh->recalculateBounds();
  return mesh;
}

const Mesh& Mesh::primitive(PrimitiveShape shape) {
  // Indexed by the enum's value, so the order must match PrimitiveShape. The first call builds the
  // whole table, and later calls return the same meshes.
  static const std::unique_ptr<Mesh> meshes[] = {
      makePrimitive(PrimitiveShape::Box),    makePrimitive(PrimitiveShape::Plane),
      makePrimitive(PrimitiveShape::Quad),   makePrimitive(PrimitiveShape::Sphere),
      makePrimitive(PrimitiveShape::Cylinder), makePrimitive(PrimitiveShape::Capsule)};
  return *meshes[static_cast<int>(shape)];
}

// The match is exact and case-sensitive; out is left unchanged when no name fits.
bool primitiveFromName(const std::string& name, PrimitiveShape& out) {
  static const std::pair<const char*, PrimitiveShape> names[] = {
      {"box", PrimitiveShape::Box},       {"plane", PrimitiveShape::Plane},
      {"quad", PrimitiveShape::Quad},     {"sphere", PrimitiveShape::Sphere},
      {"cylinder", PrimitiveShape::Cylinder}, {"capsule", PrimitiveShape::Capsule}};
  for (auto& [n, s] : names)
    if (name == n) {
      out = s;
      return true;
    }
  return false;
}

}  // namespace hm
