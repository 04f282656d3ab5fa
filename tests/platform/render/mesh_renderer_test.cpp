// Mesh renderers: each one has its own material values, started from a shared
// material, and animation reaches the colour by name.
#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

TEST(MeshRendererTest, EachRendererChangesOnlyItsOwnMaterial) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Doors", R"({"objects": [
    {"name": "Door1", "components": [{"type": "MeshRenderer", "material": "textures/door_material.json"}]},
    {"name": "Door2", "components": [{"type": "MeshRenderer", "material": "textures/door_material.json"}]},
    {"name": "Door3", "components": [{"type": "MeshRenderer", "material": "textures/door_material.json",
      "color": [0, 1, 0, 0.5], "primitive": "sphere"}]}]})"));
  auto* d1 = w.engine().find("Door1")->getComponent<MeshRenderer>();
  auto* d2 = w.engine().find("Door2")->getComponent<MeshRenderer>();
  auto* d3 = w.engine().find("Door3")->getComponent<MeshRenderer>();
  ASSERT_TRUE(d1 && d2 && d3);
  // Both renderers hold the same material pointer, so the write to d1's colour further down would
  // show in d2 if colours were read from the asset rather than kept per renderer.
  EXPECT_EQ(d1->material.get(), d2->material.get());  // one shared asset

  // Starting values from the material; a colour set in the scene wins.
  EXPECT_EQ(d1->color, (Color{0.5f, 0.25f, 0.1f, 1}));
  ASSERT_NE(d1->mainTexture.get(), nullptr);
  EXPECT_EQ(d1->mainTexture->width(), 16);
  EXPECT_EQ(d1->textureScale, Vec2(2, 1));
  EXPECT_EQ(d3->color, (Color{0, 1, 0, 0.5f}));
  EXPECT_TRUE(d3->isTransparent());
  EXPECT_FALSE(d1->isTransparent());
  EXPECT_EQ(&d3->meshToDraw(), &Mesh::primitive(PrimitiveShape::Sphere));

  // Changing d1 must leave two other places alone: d2's own colour and the values in the shared
  // material.
  d1->color = {1, 0, 0, 1};
  EXPECT_EQ(d2->color, (Color{0.5f, 0.25f, 0.1f, 1}));
  EXPECT_EQ(d2->material->values.color, (Color{0.5f, 0.25f, 0.1f, 1}));

  // What an animation curve on "MeshRenderer.color" writes through.
  const FieldInfo* f = d2->type().findField("color");
  ASSERT_NE(f, nullptr);
  // The field's address is untyped, so the cast is only valid while "color" is declared as a
  // Color. Reading it back through materialValues() shows that the write reaches the values used
  // as d2's material, not just the field.
  static_cast<Color*>(f->address(*d2))->a = 0.25f;
  EXPECT_EQ(d2->materialValues().color.a, 0.25f);
  EXPECT_EQ(d1->color.a, 1);
}

TEST(MeshRendererTest, MissingMaterialIsMagentaWithOneWarning) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("M", R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer", "material": "materials/gone.json"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "material": "materials/gone.json"}]}]})"));
  // B is the second renderer to name the missing file, so this shows that the fallback colour also
  // holds on reuse, while the log still has a single line for both.
  EXPECT_EQ(w.engine().find("B")->getComponent<MeshRenderer>()->color, (Color{1, 0, 1, 1}));
  ASSERT_EQ(w.logLines().size(), 1u);
  EXPECT_NE(w.logLines()[0].find("material 'materials/gone.json'"), std::string::npos) << w.logLines()[0];
}

// The upright cylinder spans -1 to 1 in Y and is 1 wide. Turned 90 degrees about Z its long axis
// lies along X, giving 10 - 1 = 9 to 10 + 1 = 11, and its height becomes the width, 1. Bounds that
// ignored the rotation would give 9.5 to 10.5.
TEST(MeshRendererTest, WorldBoundsFollowTheObject) {
  TestWorld w;
  auto& o = w.object("Pillar");
  auto& r = w.add<MeshRenderer>(o);
  r.primitive = PrimitiveShape::Cylinder;
  o.setPosition({10, 0, 0});
  o.setEulerAngles({0, 0, 90});  // lying along X
  Vec3 lo, hi;
  r.worldBounds(lo, hi);
  EXPECT_NEAR(lo.x, 9, 1e-4f);
  EXPECT_NEAR(hi.x, 11, 1e-4f);
  EXPECT_NEAR(hi.y - lo.y, 1, 1e-4f);
}

}  // namespace
}  // namespace hm
