// The hunter's figure as the level assembles it: a body with the head, the striking
// arm and the eye hung from its mount nodes. The parts must sit where they belong
// and follow the body; the eye must look where a sight ray can find a standing
// player; the blows must reach as far as the level's colliders and break zones
// assume; loops must loop on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/animation_player.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

const char* kHunterScene = R"({"objects": [
  {"name": "Hunter", "rotation": [0, 0, 0], "children": [
    {"name": "Body", "model": "models/hunter_body.glb", "components": [{"type": "Animation", "playAutomatically": false}]}]},
  {"name": "Head", "parent": "HunterHeadMount", "model": "models/hunter_head.glb",
   "components": [{"type": "Animation", "playAutomatically": false}]},
  {"name": "Hand", "parent": "HunterArmMount", "model": "models/hunter_hand.glb",
   "components": [{"type": "Animation", "playAutomatically": false}]},
  {"name": "Eye", "parent": "HunterEyeSocket", "model": "models/hunter_eye.glb"}]})";

struct Hunter {
  TestWorld w{test::shippedContent()};
  SceneObject *body = nullptr, *head = nullptr, *hand = nullptr, *eye = nullptr, *claw = nullptr;
  Animation *bodyAnim = nullptr, *headAnim = nullptr, *handAnim = nullptr;

  Hunter() {
    EXPECT_TRUE(w.loadScene("HunterFigureRoom", kHunterScene)) << (w.problemLines().empty() ? "" : w.problemLines()[0]);
    body = w.engine().findAny("Body");
    head = w.engine().findAny("Head");
    hand = w.engine().findAny("Hand");
    eye = w.engine().findAny("Eye");
    claw = w.engine().findAny("HunterClaw");
    if (!body || !head || !hand || !eye || !claw) return;
    bodyAnim = body->getComponent<Animation>();
    headAnim = head->getComponent<Animation>();
    handAnim = hand->getComponent<Animation>();
  }
  bool ready() const { return bodyAnim && headAnim && handAnim; }
  // Degrees the eye looks below the horizon, and to the side (+ = the world's +X).
  float eyePitch() const { return std::asin(-eye->forward().y) / kDeg2Rad; }
  float eyeYaw() const { return std::atan2(eye->forward().x, eye->forward().z) / kDeg2Rad; }
};

TEST(HunterFigureTest, ThePartsHangFromTheirMountsUprightAndInPlace) {
  Hunter h;
  ASSERT_TRUE(h.ready());
  for (const char* mount : {"HunterHeadMount", "HunterArmMount", "HunterEyeSocket"}) {
    SceneObject* m = h.w.engine().findAny(mount);
    ASSERT_NE(m, nullptr) << mount;
    // At rest a mount's axes are the body's: a part hung from it with no offset stands as modelled.
    EXPECT_GT(dot(m->forward(), Vec3(0, 0, 1)), 0.999f) << mount;
    EXPECT_GT(dot(m->up(), Vec3(0, 1, 0)), 0.999f) << mount;
  }
  // The arm's shoulder joint is the hand model's origin: the arm meets the body's shoulder.
  SceneObject* shoulder = h.w.engine().findAny("HunterUpperArm.R");
  ASSERT_NE(shoulder, nullptr);
  EXPECT_LT(length(shoulder->position() - h.w.engine().findAny("HunterArmMount")->position()), 1e-3f);
  // The eye sits in the face, in front of the neck, near the top of a stooped 2 m figure.
  const Vec3 e = h.eye->position(), neck = h.w.engine().findAny("HunterHeadMount")->position();
  EXPECT_GT(e.z, neck.z + 0.08f);
  EXPECT_NEAR(e.y, 2.05f, 0.12f);
  // The striking arm is the figure's right: the world's +X when it faces +Z.
  EXPECT_GT(h.claw->position().x, 0.2f);
}

TEST(HunterFigureTest, TheEyeLooksSlightlyDownAndSweepsTheRoomWhileItIdlesAndWalks) {
  for (const char* clip : {"idle", "walk"}) {
    SCOPED_TRACE(clip);
    Hunter h;
    ASSERT_TRUE(h.ready());
    ASSERT_TRUE(h.bodyAnim->play(clip));
    ASSERT_TRUE(h.headAnim->play("MonsterHeadLook"));
    float lo = 90, hi = -90;
    for (int i = 0; i < 48; ++i) {  // 4.8 s: more than one look to each side
      h.w.stepSeconds(0.1);
      // Down enough to cross a standing player within the ray's 20 m, not so far that it meets the floor near by.
      EXPECT_GT(h.eyePitch(), 0.5f) << "at " << (i + 1) * 0.1 << " s";
      EXPECT_LT(h.eyePitch(), 16.0f) << "at " << (i + 1) * 0.1 << " s";
      lo = std::min(lo, h.eyeYaw());
      hi = std::max(hi, h.eyeYaw());
    }
    EXPECT_LT(lo, -40.0f);
    EXPECT_GT(hi, 40.0f);
  }
}

TEST(HunterFigureTest, BlowsReachWhereTheCollidersAndBreakZonesExpect) {
  struct Case {
    const char* clip;
    bool onHand;  // the hand's own clip, else the body's
    float at;     // seconds into the clip: the blow's farthest point
    float reach;  // at least this far in front of the body's origin
  } cases[] = {{"MonsterHitDoor", true, 0.55f, 1.1f}, {"attack", false, 0.68f, 1.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    Hunter h;
    ASSERT_TRUE(h.ready());
    Animation* a = c.onHand ? h.handAnim : h.bodyAnim;
    ASSERT_TRUE(a->play(c.clip));
    h.w.step();
    const Vec3 start = h.claw->position();
    EXPECT_LT(start.z, 0.5f);  // hanging by its side
    h.w.stepSeconds(c.at);
    const Vec3 p = h.claw->position();
    EXPECT_GT(p.z, c.reach);
    EXPECT_GT(p.y, 1.0f);  // at a door's or a man's chest, not his feet
    EXPECT_LT(p.y, 2.0f);
    h.w.stepSeconds(2.0f);
    EXPECT_FALSE(a->isPlaying(c.clip));
    // Back where it began: a blow played again starts from where the last one ended.
    EXPECT_LT(length(h.claw->position() - start), 0.05f);
  }
}

TEST(HunterFigureTest, LoopsLoopOnTheirOwnAndNoNodeAnswersToAGameName) {
  Hunter h;
  ASSERT_TRUE(h.ready());
  const struct {
    Animation* player;
    const char* clip;
    WrapMode wrap;
  } clips[] = {{h.bodyAnim, "walk", WrapMode::Loop},        {h.bodyAnim, "idle", WrapMode::Loop},
               {h.bodyAnim, "attack", WrapMode::Once},      {h.headAnim, "MonsterHeadLook", WrapMode::Loop},
               {h.handAnim, "MonsterHitDoor", WrapMode::Once}};
  for (const auto& c : clips) {
    ASSERT_NE(c.player->state(c.clip), nullptr) << c.clip;
    EXPECT_EQ(c.player->state(c.clip)->wrapMode(), c.wrap) << c.clip;
  }
  for (const char* file : {"models/hunter_body.glb", "models/hunter_head.glb", "models/hunter_hand.glb",
                           "models/hunter_eye.glb"}) {
    std::string error;
    const Model* m = h.w.engine().assets().load<Model>(file, error);
    ASSERT_NE(m, nullptr) << error;
    for (const ModelNode& n : m->nodes) EXPECT_EQ(n.name.rfind("Hunter", 0), 0u) << file << ": " << n.name;
    for (const ModelSkin& s : m->skins) EXPECT_LE(s.joints.size(), static_cast<std::size_t>(Model::kMaxJoints));
  }
}

}  // namespace
}  // namespace hm
