// Meshes: the primitives' shape and winding, OBJ files, and a missing mesh file.
#include <gtest/gtest.h>

#include "platform/render/mesh.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Every triangle's winding normal, cross(b - a, c - a), points the way of its
// vertex normals, and everything is well formed.
void expectWellFormed(const Mesh& m) {
  // A failed ASSERT leaves only this helper, not the test that called it. The size and index
  // checks come first because the triangle loop reads positions and normals through the indices
  // without checking them.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_GT(m.triangleCount(), 0u);
  for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    const Vec3 face = normalizedOrZero(cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]));
    // The three normals are summed because they differ across a curved surface. The limit 0.5
    // allows up to 60 degrees between that direction and the face. A triangle with no area fails
    // as well, since its cross product is zero.
    const Vec3 n = normalizedOrZero(m.normals[a] + m.normals[b] + m.normals[c]);
    ASSERT_GT(dot(face, n), 0.5f) << "triangle " << t / 3;
  }
}

TEST(MeshTest, PrimitivesHaveOutwardWindingAndTheirSizes) {
  const struct {
    PrimitiveShape shape;
    Vec3 lo, hi;
  } cases[] = {
      {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}},
      {PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
      {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
  };
  for (auto& c : cases) {
    // All the shapes share one loop, so the trace adds the shape's enum number to a failure
    // message.
    SCOPED_TRACE(static_cast<int>(c.shape));
    const Mesh& m = Mesh::primitive(c.shape);
    expectWellFormed(m);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(m.boundsMin()[i], c.lo[i], 1e-5f);
      EXPECT_NEAR(m.boundsMax()[i], c.hi[i], 1e-5f);
    }
  }
  // The quad faces a camera that looks along +Z at it.
  for (Vec3 n : Mesh::primitive(PrimitiveShape::Quad).normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(MeshTest, ObjIsMirroredIntoTheLeftHandedWorld) {
  // A right-handed square facing +Z (towards a right-handed viewer), with uvs.
  Mesh m;
  std::string error;
  // Negating x moves the corner (1, 0, 0) to (-1, 0, 0), hence bounds from -1 to 0. The mirror
  // alone would turn the winding round: the first three corners would then give a normal along -Z,
  // so the index order has to be reversed too. The four-cornered face becomes two triangles.
  ASSERT_TRUE(Mesh::fromObj("# square\no sq\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                            "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n",
                            m, error))
      << error;
  EXPECT_EQ(m.triangleCount(), 2u);
  EXPECT_EQ(m.boundsMin(), Vec3(-1, 0, 0));
  EXPECT_EQ(m.boundsMax(), Vec3(0, 1, 0));
  expectWellFormed(m);
  for (Vec3 n : m.normals) EXPECT_NEAR(n.z, 1, 1e-5f);  // worked out, still facing +Z
  // Only positions are mirrored; the second corner keeps its u of 1.
  EXPECT_EQ(m.uvs[1], Vec2(1, 0));
}

TEST(MeshTest, BadObjNamesTheLine) {
  // Lines count from 1. A face that names vertex 3 when only two exist is reported at its own
  // line, while "no faces" carries no line number because it concerns the whole text.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: bad face corner \"3\""},
      {"v 0 0\n", "line 1: a vertex is \"v x y z\""},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
      {"v 0 0 0\n", "no faces"},
  };
  for (auto& c : cases) {
    Mesh m;
    std::string error;
    EXPECT_FALSE(Mesh::fromObj(c.text, m, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(MeshTest, MissingMeshFileIsABoxAndOneWarning) {
  TestWorld w;
  std::string error;
  Mesh* m = w.engine().assets().load<Mesh>("meshes/nowhere.obj", error);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->triangleCount(), 12u);
  EXPECT_EQ(w.engine().assets().load<Mesh>("meshes/nowhere.obj", error), m);
  ASSERT_EQ(w.logLines().size(), 1u);
  EXPECT_NE(w.logLines()[0].find("warning: mesh 'meshes/nowhere.obj'"), std::string::npos) << w.logLines()[0];
}

}  // namespace
}  // namespace hm
