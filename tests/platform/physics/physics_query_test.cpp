// Ray casts and overlap queries: length, first hit, masks, the ignore-raycast layer,
// trigger volumes, moved and switched-off colliders, and bad shapes.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/physics/physics_scene.h"
#include "platform/render/mesh.h"

namespace hm {
namespace {

using test::phys::box;
using test::phys::physics;
using test::TestWorld;

TEST(PhysicsQueryTest, RaycastReturnsTheFirstHitWithinItsLength) {
  TestWorld w;
  box(w, "Near", {0, 0, 5}, {1, 1, 1});
  box(w, "Far", {0, 0, 10}, {1, 1, 1});
  auto& p = physics(w);

  // The near face is at 5 - 0.5 = 4.5. The distance comes back in metres, not in multiples of the
  // direction's length, which would give 2.25.
  auto hit = p.raycast({0, 0, 0}, {0, 0, 2});  // the direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
  EXPECT_EQ(hit->collider, hit->object->getComponent<Collider>());

  // The two lengths lie on either side of the face at 4.5, so the limit is shown to cut off in the
  // right place.
  EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
  EXPECT_TRUE(p.raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
  // Starting inside a collider does not hit it.
  EXPECT_EQ(p.raycast({0, 0, 5}, {0, 0, 1})->object->name(), "Far");
  // Seen from z = 20 the segment meets the far box at 10.5 and ends at 7, before it could reach
  // the near one at 5.5.
  EXPECT_EQ(p.linecast({0, 0, 20}, {0, 0, 7})->object->name(), "Far");
  EXPECT_FALSE(p.linecast({0, 0, 0}, {0, 0, 4}));

  // The hits come sorted by distance from the start: Far at 9.5 m, then Near at 14.5 m. The boxes
  // were made in the opposite order, so creation order would fail here.
  auto all = p.raycastAll({0, 0, 20}, {0, 0, -1});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object->name(), "Far");
  EXPECT_EQ(all[1].object->name(), "Near");

  // Rays that are no rays hit nothing.
  EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, 0}));
  // A zero direction, a NaN or a negative length gives an empty result, so callers needn't check
  // their input first.
  EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, NAN}));
  EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, 1}, NAN));
}

TEST(PhysicsQueryTest, MasksAndTheIgnoreRaycastLayer) {
  struct Case {
    int layer;
    LayerMask mask;
    bool hit;
  };
  // The default mask leaves out the ignore-raycast layer and everything() takes it in, hence the
  // same layer with two results. Inverting the mask of layer 8 keeps all layers but 8, so the last
  // row misses.
  const Case cases[] = {
      {0, LayerMask::defaultRaycast(), true},
      {kIgnoreRaycastLayer, LayerMask::defaultRaycast(), false},
      {kIgnoreRaycastLayer, LayerMask::everything(), true},
      {8, LayerMask::of(8), true},
      {8, LayerMask::of(9), false},
      {8, LayerMask::of(8).inverted(), false},
  };
  for (const Case& c : cases) {
    // Each row gets a world of its own, so no box from an earlier layer can be hit by mistake.
    TestWorld w;
    box(w, "Box", {0, 0, 5}, {1, 1, 1}).object().setLayer(c.layer);
    EXPECT_EQ(physics(w).raycast({0, 0, 0}, {0, 0, 1}, kInfiniteDistance, c.mask).has_value(), c.hit)
        << "layer " << c.layer << " mask " << c.mask.bits;
  }
}

TEST(PhysicsQueryTest, QueriesSeeTriggersByTheWorldSettingOrThePerQueryChoice) {
  TestWorld w;
  box(w, "Zone", {0, 0, 3}, {1, 1, 1}, true);
  box(w, "Wall", {0, 0, 6}, {1, 1, 1});
  auto& p = physics(w);
  EXPECT_TRUE(p.queriesHitTriggers);  // the default, as in the field's engines
  EXPECT_EQ(p.raycast({0, 0, 0}, {0, 0, 1})->object->name(), "Zone");
  EXPECT_EQ(p.raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::everything(), QueryTriggers::Ignore)->object->name(),
            "Wall");
  // The sphere lies well inside the zone and far from the wall, so the one result can only be the
  // trigger.
  EXPECT_EQ(p.overlapSphere({0, 0, 3}, 0.2f).size(), 1u);

  // The setting counts from the next query on, without a step. An explicit choice in the call
  // overrides it in both directions: Ignore above while it is true, Collide below while it is
  // false.
  p.queriesHitTriggers = false;
  EXPECT_EQ(p.raycast({0, 0, 0}, {0, 0, 1})->object->name(), "Wall");
  EXPECT_EQ(p.raycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
  EXPECT_TRUE(p.overlapSphere({0, 0, 3}, 0.2f).empty());
  EXPECT_EQ(p.raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::everything(), QueryTriggers::Collide)->object->name(),
            "Zone");
}

TEST(PhysicsQueryTest, CollidersFollowTheirObjectsAndLeaveWhenSwitchedOff) {
  TestWorld w;
  auto& c = box(w, "Crate", {0, 0, 5}, {1, 1, 1}, false, false);
  auto& p = physics(w);
  SceneObject& o = c.object();

  o.setPosition({3, 0, 5});
  o.setLocalScale({4, 1, 1});  // now spans x 1..5
  w.step(2);                    // taken up in the next physics step
  EXPECT_FALSE(p.raycast({0, 0, 0}, {0, 0, 1}));
  // x = 1.5 is inside the box only once the scale has been taken up. Unscaled, the box would reach
  // from 2.5 to 3.5 and the ray would miss.
  auto hit = p.raycast({1.5f, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  Bounds b = c.bounds();
  EXPECT_NEAR(b.min.x, 1, 1e-3f);
  EXPECT_NEAR(b.max.x, 5, 1e-3f);

  // Turned 90 degrees about Y, the long side runs along Z.
  o.setEulerAngles({0, 90, 0});
  // The side of length 4 now spans z from 3 to 7, so the ray hits at 3. With the old pose it would
  // still hit at 4.5.
  p.syncTransforms();  // or wait for the step
  EXPECT_NEAR(p.raycast({3, 0, 0}, {0, 0, 1})->distance, 3, 1e-3f);

  c.setEnabled(false);
  // Switching off and on shows in the very next query, with no step or sync between, unlike the
  // moves above.
  EXPECT_FALSE(p.raycast({3, 0, 0}, {0, 0, 1}));
  EXPECT_FALSE(c.inWorld());
  c.setEnabled(true);
  EXPECT_TRUE(p.raycast({3, 0, 0}, {0, 0, 1}));
  o.setActive(false);
  EXPECT_FALSE(p.raycast({3, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(p.colliderCount(), 0);
}

TEST(PhysicsQueryTest, EveryShapeIsHitWhereItIs) {
  TestWorld w;
  // The object stays inactive while setup fills in the shape, so the collider first joins with its
  // final sizes and not with its defaults.
  auto add = [&](const char* name, Vec3 at, auto setup) {
    auto& o = w.object(name);
    o.setActive(false);
    o.setPosition(at);
    setup(o);
    o.setActive(true);
  };
  add("Sphere", {0, 0, 10}, [&](SceneObject& o) { w.add<SphereCollider>(o).radius = 1; });
  add("Capsule", {10, 0, 10}, [&](SceneObject& o) {
    auto& c = w.add<CapsuleCollider>(o);
    c.radius = 0.5f;
    c.height = 4;
    c.direction = 2;  // along Z: its end is 2 m from its centre
  });
  add("Ramp", {20, 0, 10}, [&](SceneObject& o) {
    auto& m = w.add<MeshCollider>(o);
    m.vertices = {{-1, 0, -1}, {-1, 2, 1}, {1, 2, 1}, {1, 0, -1}};  // rises 2 m over 2 m
    m.triangles = {0, 1, 2, 0, 2, 3};
  });
  add("Crate", {30, 0, 10}, [&](SceneObject& o) {  // a mesh asset: the unit box
    std::string error;
    // The unit box scaled by 2 reaches 1 m from its centre, so the ray along z meets it at 10 - 1
    // = 9.
    w.add<MeshCollider>(o).mesh = w.engine().assets().load<Mesh>(R"({"primitive": "box"})", error);
    o.setLocalScale({2, 2, 2});
  });
  auto& p = physics(w);
  EXPECT_NEAR(p.raycast({30, 0, 0}, {0, 0, 1})->distance, 9, 1e-3f);
  EXPECT_NEAR(p.raycast({0, 0, 0}, {0, 0, 1})->distance, 9, 1e-3f);
  // The height of 4 includes the round ends, so the capsule reaches 2 m from its centre and the
  // ray hits at 10 - 2 = 8.
  EXPECT_NEAR(p.raycast({10, 0, 0}, {0, 0, 1})->distance, 8, 1e-2f);
  auto ramp = p.raycast({20, 5, 10}, {0, -1, 0});
  ASSERT_TRUE(ramp);
  EXPECT_EQ(ramp->object->name(), "Ramp");
  // The ray comes down over the middle of the slope, halfway up its 2 m. A rise equal to the run
  // is 45 degrees, which makes the normal's y sqrt(0.5). The test leaves the side it points to
  // open.
  EXPECT_NEAR(ramp->point.y, 1, 1e-3f);
  EXPECT_NEAR(std::abs(ramp->normal.y), std::sqrt(0.5f), 1e-3f);

  auto swept = p.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(swept);
  // The distance is how far the moving sphere's centre gets before the surfaces touch: 10 - 1 -
  // 0.5 = 8.5.
  EXPECT_NEAR(swept->distance, 8.5f, 1e-2f);
  // The capsule ends at z = 12. The two small boxes are centred 0.2 m inside and 0.2 m beyond that
  // end.
  EXPECT_EQ(p.overlapBox({10, 0, 11.8f}, {0.1f, 0.1f, 0.1f}).size(), 1u);
  EXPECT_TRUE(p.overlapBox({10, 0, 12.2f}, {0.1f, 0.1f, 0.1f}).empty());
}

TEST(PhysicsQueryTest, BadShapesAreLeftOutWithOneWarning) {
  TestWorld w;
  auto& flat = box(w, "Crate", {0, 0, 5}, {1, 0, 1});
  auto& s = w.object("Ball");
  auto& sphere = w.add<SphereCollider>(s);
  sphere.radius = -1;
  auto& m = w.add<MeshCollider>(w.object("Floor"));
  // Three steps with a count of one each: a bad shape is reported once and then stays out quietly.
  w.step(3);
  EXPECT_EQ(w.loggedCount("warning: BoxCollider on \"Crate\": size (1, 0, 1) is not above zero; left out of physics"), 1);
  EXPECT_EQ(w.loggedCount("warning: SphereCollider on \"Ball\": radius -1 is not above zero; left out of physics"), 1);
  EXPECT_EQ(w.loggedCount("warning: MeshCollider on \"Floor\": the mesh has no triangles; left out of physics"), 1);
  EXPECT_FALSE(flat.inWorld());
  EXPECT_FALSE(m.inWorld());
  EXPECT_FALSE(physics(w).raycast({0, 0, 0}, {0, 0, 1}));

  m.vertices = {{0, 0, 0}, {0, 0, 1}};
  m.triangles = {0, 1, 2};
  // The mesh is told about its changed arrays through refresh, while the box's new size further
  // down needs just a step. The new fault gets a warning of its own, although this collider has
  // already had one.
  m.refresh();
  w.step();
  EXPECT_TRUE(w.logged("warning: MeshCollider on \"Floor\": triangle index 2 is outside the 2 vertices; left out of physics"));

  flat.size = {1, 1, 1};  // fixed: it joins at the next step
  w.step();
  EXPECT_TRUE(flat.inWorld());
  EXPECT_TRUE(physics(w).raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(PhysicsQueryTest, SceneFilesSetTheFields) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("PhysicsFields", R"({"objects": [
    {"name": "Zone", "static": true, "components": [{"type": "BoxCollider", "size": [1, 2, 1], "isTrigger": true}]},
    {"name": "Crate", "position": [0, 5, 0],
     "components": [{"type": "Rigidbody", "mass": 2, "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}]},
    {"name": "Player", "components": [{"type": "CharacterController", "height": 1.8, "radius": 0.4}]}
  ]})"));
  auto* zone = w.engine().find("Zone")->getComponent<BoxCollider>();
  EXPECT_TRUE(zone->isTrigger);
  EXPECT_EQ(zone->size, Vec3(1, 2, 1));
  auto* rb = w.engine().find("Crate")->getComponent<Rigidbody>();
  EXPECT_EQ(rb->mass, 2);
  EXPECT_FALSE(rb->useGravity);
  // The collider finds the body on its own object, although the scene file doesn't link the two.
  EXPECT_EQ(rb->getComponent<SphereCollider>()->attachedRigidbody(), rb);
  auto* cc = w.engine().find("Player")->getComponent<CharacterController>();
  EXPECT_FLOAT_EQ(cc->height, 1.8f);
  EXPECT_FLOAT_EQ(cc->radius, 0.4f);
  EXPECT_EQ(physics(w).bodyCount(), 1);
  // The character controller counts as a collider beside the box and the sphere, but not as a
  // body, which is why the body count is 1.
  EXPECT_EQ(physics(w).colliderCount(), 3);
}

}  // namespace
}  // namespace hm
