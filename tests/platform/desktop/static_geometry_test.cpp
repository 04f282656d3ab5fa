// The level's fixed geometry merged into batches with the fixed lights baked per
// vertex: what is merged, that the bake follows a light's colour and switching but
// lets go of one that moves, and that a batch whose member changes is given up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include "platform/desktop/static_geometry.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "support/harness.h"

namespace hm::desktop {
namespace {

// The size goes in as the object's scale and the position is the box's centre, so at x 22 with
// size 2 it spans 21 to 23. The returned reference doubles as the key for drawsRenderer, which
// takes the renderer's address.
MeshRenderer& box(test::TestWorld& w, const std::string& name, Vec3 at, Vec3 size, bool isStatic = true) {
  SceneObject& o = w.object(name);
  o.setStatic(isStatic);
  o.setPosition(at);
  o.setLocalScale(size);
  return w.add<MeshRenderer>(o);
}

// Each lamp is a point light with a 5 m range; isStatic is what decides whether build() bakes it
// or leaves it to be lit per pixel.
Light& lamp(test::TestWorld& w, Vec3 at, float intensity, bool isStatic = true) {
  SceneObject& o = w.object("Lamp");
  o.setStatic(isStatic);
  o.setPosition(at);
  Light& l = w.add<Light>(o);
  l.lightType = LightType::Point;
  l.range = 5;
  l.intensity = intensity;
  return l;
}

// Three indices make one triangle, summed over the batches.
int triangles(const StaticGeometry& g) {
  int n = 0;
  for (const StaticBatch& b : g.batches()) n += static_cast<int>(b.indices.size() / 3);
  return n;
}

TEST(StaticGeometryTest, MergesOnlyStaticOpaqueRenderersIntoWorldSpaceCells) {
  test::TestWorld w;
  // Inside the cell 0..4 m on every axis, and one 20 m along x.
  MeshRenderer& floor = box(w, "Floor", {2, 0.1f, 2}, {3, 0.2f, 3});
  MeshRenderer& wall = box(w, "Wall", {2, 1.1f, 3.4f}, {2, 2, 0.2f});
  // Centred at x 22 this wall is well outside the cell the floor and the first wall share, so it
  // has to start a batch of its own.
  MeshRenderer& far = box(w, "Far wall", {22, 1.1f, 3.4f}, {2, 2, 0.2f});
  MeshRenderer& door = box(w, "Door", {0, 1, 0}, {1, 2, 0.1f}, false);
  MeshRenderer& glass = box(w, "Glass", {0, 1, -1}, {1, 1, 0.05f});
  // An alpha below one is enough to keep a static renderer out of the batches.
  glass.color.a = 0.5f;
  w.step();

  StaticGeometry g;
  g.build(w.engine());
  EXPECT_TRUE(g.drawsRenderer(&floor));
  EXPECT_TRUE(g.drawsRenderer(&wall));
  EXPECT_TRUE(g.drawsRenderer(&far));
  EXPECT_FALSE(g.drawsRenderer(&door)) << "not static: it may move";
  EXPECT_FALSE(g.drawsRenderer(&glass)) << "transparent ones are drawn sorted, by themselves";
  EXPECT_EQ(g.mergedRenderers(), 3);
  ASSERT_EQ(g.batches().size(), 2u) << "floor and wall share a cell; the far wall is 20 m away";

  // World space: the far wall's batch spans exactly its box.
  const StaticBatch* farBatch = nullptr;
  // The near batch starts at x 0.5, the floor's edge, so a lower bound above 10 can only be the
  // far wall's.
  for (const StaticBatch& b : g.batches())
    if (b.lo.x > 10) farBatch = &b;
  ASSERT_NE(farBatch, nullptr);
  // Centre plus or minus half the size: x 22 ± 1, top 1.1 + 1 = 2.1, near side 3.4 - 0.1 = 3.3.
  // Bounds left in object space would lie around the origin instead.
  EXPECT_NEAR(farBatch->lo.x, 21, 1e-4f);
  EXPECT_NEAR(farBatch->hi.x, 23, 1e-4f);
  EXPECT_NEAR(farBatch->hi.y, 2.1f, 1e-4f);
  EXPECT_NEAR(farBatch->lo.z, 3.3f, 1e-4f);

  // Faces are cut to the light spacing: a 3 m floor face at 0.6 m is 5 x 5 cells.
  EXPECT_GE(triangles(g), 3 * 12 + 2 * 25 * 2);
  for (const StaticBatch& b : g.batches())
    for (std::size_t t = 0; t < b.indices.size(); t += 3)
      for (int e = 0; e < 3; ++e) {
        // An index counts vertices, so it is multiplied by the floats per vertex; the first three
        // of those are the position. The % 3 joins the last corner back to the first, so all three
        // edges are measured.
        const float* p = &b.vertices[b.indices[t + e] * kBakedVertexFloats];
        const float* q = &b.vertices[b.indices[t + (e + 1) % 3] * kBakedVertexFloats];
        const float len = length(Vec3(p[0], p[1], p[2]) - Vec3(q[0], q[1], q[2]));
        // A 0.6 m square cut into two triangles has a diagonal of 0.6 x 1.4143, about 0.849 m, as
        // its longest edge.
        ASSERT_LE(len, 0.6f * 1.4143f + 1e-4f) << "no edge longer than the spacing's diagonal";
      }
}

TEST(StaticGeometryTest, BakedShareMatchesTheLightsFalloffConeAndAngle) {
  SceneLight point;
  point.type = 1;
  point.position = {0, 2, 0};
  point.range = 4;
  // The copy keeps the position and range, so on its axis the spot must give the same share as the
  // point light.
  SceneLight spot = point;
  spot.type = 2;
  spot.direction = {0, -1, 0};
  // The spot hangs 2 m up and shines down. The test point 1.5 m to the side is 2.5 m away, within
  // the range of 4, but atan(1.5 / 2) is about 37 degrees off the axis, so the 30 degree outer
  // cone alone makes it dark.
  spot.cosOuter = std::cos(30 * kDeg2Rad), spot.cosInner = std::cos(20 * kDeg2Rad);
  SceneLight sun;
  sun.type = 0;
  sun.direction = normalize(Vec3(0, -1, 1));
  const Vec3 up{0, 1, 0};
  struct Case {
    const char* what;
    // Held by reference, so the lights must be declared before the table and outlive it.
    const SceneLight& light;
    Vec3 at, normal;
    float share;
  };
  const Case cases[] = {
      {"point straight above, 2 of 4 m", point, {0, 0, 0}, up, 0.5625f / 2},  // (1-x^2)^2 / (1+4x^2), x = 0.5
      {"point beyond its range", point, {0, -2.5f, 0}, up, 0},
      {"point behind the face", point, {0, 0, 0}, -up, 0},
      {"spot on its axis", spot, {0, 0, 0}, up, 0.5625f / 2},
      {"spot outside its cone", spot, {1.5f, 0, 0}, up, 0},
      {"moon at 45 degrees", sun, {5, 0, 5}, up, std::sqrt(0.5f)},
  };
  for (const Case& c : cases) EXPECT_NEAR(bakedShare(c.light, c.at, c.normal), c.share, 1e-4f) << c.what;
}

TEST(StaticGeometryTest, BakedLightsFollowColourAndSwitchingAndLetGoWhenMoved) {
  test::TestWorld w;
  // The floor's top is at y 0.2, and 3.6 m divides into six steps of 0.6 m, which puts a vertex at
  // (2, 0.2, 2), straight below the fixed lamp.
  box(w, "Floor", {2, 0.1f, 2}, {3.6f, 0.2f, 3.6f});
  Light& fixed = lamp(w, {2, 2.7f, 2}, 0.5f);
  Light& carried = lamp(w, {3, 1.5f, 2}, 1, false);
  w.step();
  StaticGeometry g;
  g.build(w.engine());
  ASSERT_EQ(g.lights().size(), 1u) << "only the static lamp is baked";
  ASSERT_EQ(g.batches().size(), 1u);
  const StaticBatch& b = g.batches()[0];
  EXPECT_TRUE(g.bakes(b, &fixed));
  EXPECT_FALSE(g.bakes(b, &carried)) << "lit per pixel";

  // The vertex under the lamp holds the lamp's geometric share.
  float best = 0;
  // Float 12 of each vertex is read as the lamp's share, and the largest belongs to the point
  // straight below. The lamp is 2.5 m above it, half its range, so the falloff is 0.5625 / 2,
  // about 0.28.
  for (std::size_t i = 0; i < b.vertices.size(); i += kBakedVertexFloats) best = std::max(best, b.vertices[i + 12]);
  EXPECT_NEAR(best, bakedShare(toSceneLight(fixed), {2, 0.2f, 2}, {0, 1, 0}), 0.02f);

  // The steps add up and are not undone: the red of the second is still dimmed by the first, hence
  // 0.05 and not 1. None of them moves the lamp, so the baked shares stay right and only the
  // colour has to change.
  const std::function<void()> steps[] = {
      [&] { fixed.intensity = 0.05f; },           // the flicker's dip
      [&] { fixed.color = {1, 0, 0, 1}; },
      [&] { fixed.setEnabled(false); },
      [&] { fixed.object().setActive(false); },
  };
  const Vec3 expected[] = {{0.05f, 0.05f, 0.05f}, {0.05f, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    steps[i]();
    w.step();
    g.refresh();
    const BakedLight& l = g.lights()[0];
    EXPECT_TRUE(l.holds) << "step " << i;
    EXPECT_NEAR(l.color.x, expected[i].x, 1e-5f) << "step " << i;
    EXPECT_NEAR(l.color.y, expected[i].y, 1e-5f) << "step " << i;
  }
  // The lamp is switched back on first, so that the dark colour checked below can only come from
  // the move.
  fixed.setEnabled(true);
  fixed.object().setActive(true);
  fixed.object().setPosition({2, 2, 2});
  w.step();
  g.refresh();
  EXPECT_FALSE(g.lights()[0].holds);
  EXPECT_EQ(g.lights()[0].color, Vec3(0, 0, 0)) << "its bake goes dark";
  EXPECT_FALSE(g.bakes(b, &fixed)) << "and it is lit per pixel where it is now";
}

TEST(StaticGeometryTest, ABatchWhoseMemberChangesIsGivenUpWithAllItsMembers) {
  struct Case {
    const char* what;
    // Moving the wall by 0.5 m leaves it inside the same 4 m cell, so the case shows that a change
    // of place is enough, without leaving the cell.
    std::function<void(MeshRenderer&)> change;
  };
  const Case cases[] = {
      {"moved", [](MeshRenderer& r) { r.object().setPosition({2.5f, 1.1f, 3.4f}); }},
      {"recoloured", [](MeshRenderer& r) { r.color = {1, 0, 0, 1}; }},
      {"switched off", [](MeshRenderer& r) { r.setEnabled(false); }},
      {"deactivated", [](MeshRenderer& r) { r.object().setActive(false); }},
      {"destroyed", [](MeshRenderer& r) { r.object().engine().destroy(r.object()); }},
  };
  for (const Case& c : cases) {
    // A new world for each case, since a change such as destroying the wall cannot be taken back.
    test::TestWorld w;
    MeshRenderer& floor = box(w, "Floor", {2, 0.1f, 2}, {3, 0.2f, 3});
    MeshRenderer& wall = box(w, "Wall", {2, 1.1f, 3.4f}, {2, 2, 0.2f});
    MeshRenderer& far = box(w, "Far wall", {22, 1.1f, 3.4f}, {2, 2, 0.2f});
    w.step();
    StaticGeometry g;
    g.build(w.engine());
    // Quiet frames first: they must dissolve nothing, so the count after the change is due to the
    // change alone.
    w.step(3);
    g.refresh();
    ASSERT_EQ(g.dissolvedCount(), 0) << c.what << ": nothing changed yet";
    c.change(wall);
    w.step();
    g.refresh();
    // In the last case the wall no longer exists, so from here on only the floor and the far wall
    // are asked about.
    EXPECT_FALSE(g.drawsRenderer(&floor)) << c.what << ": its batch mate is drawn by itself again";
    EXPECT_TRUE(g.drawsRenderer(&far)) << c.what << ": another cell stands";
    // The count is of batches, not members: floor and wall both leave, yet it goes up by one.
    EXPECT_EQ(g.dissolvedCount(), 1) << c.what;
  }
}

TEST(StaticGeometryTest, TheHouseMergesAndItsLampsStayBakedWhileTheyFlicker) {
  test::TestWorld w(test::shippedContent());
  // loadListed returns the error text, so an empty string means the scene loaded.
  ASSERT_EQ(w.loadListed("Scene1"), "");
  w.step();
  StaticGeometry g;
  g.build(w.engine());
  EXPECT_GT(g.mergedRenderers(), 100);
  EXPECT_GE(g.lights().size(), 6u) << "the moon and the five lamps";
  // Eight seconds: the flicker's dip at 4 s is in it.
  bool dipped = false;
  for (int i = 0; i < 480; ++i) {
    w.step();
    g.refresh();
    for (const BakedLight& l : g.lights()) {
      ASSERT_TRUE(l.holds) << l.light->object().name() << " at frame " << i;
      // Remembered and checked after the loop: without a dip actually seen, the lights holding
      // would prove nothing about flicker.
      if (l.light->object().name() == "Hall Lamp" && l.color.x < 0.1f) dipped = true;
    }
  }
  EXPECT_TRUE(dipped) << "the hall lamp's flicker reaches the bake";
  EXPECT_EQ(g.dissolvedCount(), 0) << "nothing of the house moved";
}

}  // namespace
}  // namespace hm::desktop
