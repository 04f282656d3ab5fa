// The lose screen: the figure's slide, the static's turn to red and its fade, the
// menu items appearing when the red turn ends, and the lookups by name.
#include <gtest/gtest.h>

#include "health/scene_lose_effect.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Runs a SceneLoseEffect through its phases in a simulated world and checks what each one leaves
// on the scene's objects. LoseRig makes the named objects and the effect; a test may then change
// colours or durations before the first step() lets the effect settle its references and starting
// state. From there the tests move the engine clock to chosen moments, and the phases are expected
// in the order EnemyAppear, StaticGoRed, StaticFadeAway, WaitingForInput.
struct LoseRig {
  TestWorld w;
  SceneObject& golem = w.object("golem");
  SceneObject& overlay = w.object("StaticObject");
  SceneObject& mainMenu = w.object("BtnMainMenu");
  SceneObject& options = w.object("BtnOptions");
  SceneObject& quit = w.object("BtnQuit");
  SceneObject& title = w.object("Title");
  SceneObject& controller = w.object("LoseController");
  SceneLoseEffect* lose = nullptr;

  // With false the references stay unset, so the effect can reach the objects only through the
  // names given above; renaming one breaks the lookup case.
  explicit LoseRig(bool setReferences) {
    golem.setLocalPosition({0, 0, 3});
    overlay.addComponent<MeshRenderer>();
    for (SceneObject* b : {&mainMenu, &options, &quit}) {
      b->addComponent<MeshRenderer>();
      b->addComponent<BoxCollider>();
    }
    title.addComponent<MeshRenderer>();
    lose = &controller.addComponent<SceneLoseEffect>();
    if (setReferences) {
      lose->enemyObject = &golem;
      lose->staticObject = overlay.getComponent<MeshRenderer>();
      lose->btnMainMenu = mainMenu.getComponent<MeshRenderer>();
      lose->btnOptions = options.getComponent<MeshRenderer>();
      lose->btnQuit = quit.getComponent<MeshRenderer>();
      lose->labelTitle = title.getComponent<MeshRenderer>();
    }
  }
  MeshRenderer& staticRenderer() { return *overlay.getComponent<MeshRenderer>(); }
  // Every renderer and button collider of the menu in the given state.
  bool menuShown(bool on) {
    for (SceneObject* o : {&mainMenu, &options, &quit, &title})
      if (o->getComponent<MeshRenderer>()->enabled() != on) return false;
    // The title is left out because the rig gives it a renderer but no collider.
    for (SceneObject* o : {&mainMenu, &options, &quit})
      if (o->getComponent<Collider>()->enabled() != on) return false;
    return true;
  }
};

const char* const kWarnings[] = {"No Enemy Object in the Inspector", "No Static Object in the Inspector",
                                 "No btnMainMenu in the Inspector",  "No btnOptions in the Inspector",
                                 "No btnQuit in the Inspector",      "No labelTitle in the Inspector"};

TEST(SceneLoseEffectTest, ReferencesSetOrLookedUpByNameWithAWarningEach) {
  for (bool set : {true, false}) {
    SCOPED_TRACE(set);
    LoseRig r(set);
    r.w.step();
    for (const char* warning : kWarnings) EXPECT_EQ(r.w.loggedCount(warning), set ? 0 : 1) << warning;
    EXPECT_EQ(r.lose->enemyObject.get(), &r.golem);
    EXPECT_EQ(r.lose->btnQuit.get(), r.quit.getComponent<MeshRenderer>());
    EXPECT_EQ(r.lose->currState, loseMenuState::EnemyAppear);
    EXPECT_TRUE(r.menuShown(false));
    EXPECT_TRUE(r.w.problemLines().empty());
  }
}

TEST(SceneLoseEffectTest, TheMenuAppearsWhenTheRedTurnEndsThenTheStaticFades) {
  LoseRig r(true);
  // Starts at 0.3 so the next check proves that the effect itself makes the static opaque.
  r.staticRenderer().color = {1, 1, 1, 0.3f};
  r.w.step();
  EXPECT_FLOAT_EQ(r.staticRenderer().color.a, 1);

  r.w.stepSeconds(1.0);
  // The extra kFrame is the first step() above, which already moved the figure: at 1.5 units a
  // second, z is a little under 1.5 here.
  EXPECT_NEAR(r.golem.localPosition().z, 3 - 1.5f * (1 + test::kFrame), 0.03f) << "slides towards the viewer";
  r.w.stepSeconds(0.6);
  // Sliding alone would only have reached about 0.6 by now, so -10 shows the figure was put out of
  // view in one move.
  EXPECT_FLOAT_EQ(r.golem.localPosition().z, -10);  // gone
  EXPECT_EQ(r.lose->currState, loseMenuState::StaticGoRed);

  // Subtracting the current time makes the target a point on the clock, so whole-frame rounding in
  // earlier steps does not add up.
  r.w.stepSeconds(2.53 - r.w.engine().time().time());  // half way through the red turn
  const Color mid = r.staticRenderer().color;
  EXPECT_NEAR(mid.g, 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(mid.g, mid.b);
  EXPECT_FLOAT_EQ(mid.r, 1);
  EXPECT_FLOAT_EQ(mid.a, 1);

  r.w.stepSeconds(3.45 - r.w.engine().time().time());
  EXPECT_TRUE(r.menuShown(false));
  // 3.45 s and then about 3.55 s bracket the end of the red turn.
  r.w.stepSeconds(0.1);
  EXPECT_TRUE(r.menuShown(true)) << "at 3.5 s";
  EXPECT_EQ(r.lose->currState, loseMenuState::StaticFadeAway);
  EXPECT_FLOAT_EQ(r.overlay.localPosition().z, 0.6f);
  EXPECT_EQ(r.overlay.localScale(), Vec3(0.2f, 1, 0.15f));
  EXPECT_GE(r.staticRenderer().color.g, 0) << "the turn ends at red, not beyond it";

  r.w.stepSeconds(1);
  EXPECT_NEAR(r.staticRenderer().color.a, 0.5f, 0.05f);
  r.w.stepSeconds(1.1);
  EXPECT_EQ(r.lose->currState, loseMenuState::WaitingForInput);
  EXPECT_FLOAT_EQ(r.staticRenderer().color.a, 0);
  EXPECT_TRUE(r.menuShown(true));
}

TEST(SceneLoseEffectTest, TheStaticFlickersEveryFrame) {
  LoseRig r(true);
  r.w.step();
  const Vec2 a = r.staticRenderer().textureOffset;
  r.w.step();
  const Vec2 b = r.staticRenderer().textureOffset;
  EXPECT_NE(a, b);
  for (float v : {a.x, a.y, b.x, b.y}) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
}

TEST(SceneLoseEffectTest, StepsOfNoLengthPassWithoutDividingByZero) {
  LoseRig r(true);
  // Both durations must be zero before the effect first runs. A division of zero by zero would
  // leave NaN in the colour, and the comparisons at the end fail on NaN.
  r.lose->staticGoRedTime = 0;
  r.lose->staticFadeAwayTime = 0;
  r.w.stepSeconds(1.6);
  // A few frames are enough for the phases without length to follow one another.
  r.w.step(4);
  EXPECT_EQ(r.lose->currState, loseMenuState::WaitingForInput);
  const Color c = r.staticRenderer().color;
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.a, 0);
}

}  // namespace
}  // namespace hm
