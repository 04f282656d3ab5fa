// World objects that a tap reaches like a button (OnTap): the operation is called for
// a tap that hits the object or one of its children within reach, only while it
// carries the tag it waits for, never through the UI; the checker names a binding
// that cannot work.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_check.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "world/on_tap.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// A target with one operation that takes nothing and one that takes a word. It keeps a count and
// the last word it was given, so a test can tell which operation ran, how often and with what.
struct Taken : Component {
  int taken = 0;
  std::string what;
  void take() { ++taken; }
  void takeThe(std::string name) { what = name; }
  // A binding finds an operation by the name given here, not by the C++ name. "takeAll" is not in
  // this list, which is what the checker test below relies on.
  static void describe(Describe<Taken>& d) { d.op("take", &Taken::take).op("takeThe", &Taken::takeThe); }
};
HM_COMPONENT(Taken);

// The members are built in the order they are declared, so the world has to stay first and the
// counter has to come before the component added to it.
struct TapRig {
  TestWorld w;
  SceneObject& camera = test::mainCamera(w);
  SceneObject& counter = w.object("Counter");
  Taken& taken = counter.addComponent<Taken>();
  SceneObject& page = w.object("Page");
  OnTap* tap = nullptr;

  // The page starts without a collider. Each test adds one through hitBox, on the page or on a
  // child, and the checker test can leave it out.
  explicit TapRig(float distance = 2) {
    page.setPosition({0, 0, distance});
    tap = &page.addComponent<OnTap>();
    tap->target = &taken;
    tap->op = "take";
  }
  SceneObject& hitBox(SceneObject& on) {
    on.addComponent<BoxCollider>().size = {1, 1, 0.2f};
    return on;
  }
};

// Each case gets a fresh rig, so the expected count is that of a single tap.
TEST(OnTapTest, ATapOnTheObjectOrItsChildrenCallsTheOperation) {
  const struct {
    const char* what;
    bool onChild;
    float distance;
    Vec2 at;
    int calls;
  } cases[] = {{"on the object", false, 2, test::kAhead, 1},
               {"on a child's collider", true, 2, test::kAhead, 1},
               {"beside it", false, 2, {100, 100}, 0},
               {"beyond reach", false, 5, test::kAhead, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TapRig r(c.distance);
    // In the child case the only collider sits on the sheet while the OnTap stays on its parent,
    // so the call has to find its way up from the object that was hit.
    if (c.onChild) r.hitBox(r.w.object("Sheet", &r.page));
    else r.hitBox(r.page);
    r.w.step();
    test::tapAhead(r.w, 0, c.at);
    EXPECT_EQ(r.taken.taken, c.calls);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(r.w.problemLines().empty()) << r.w.problemLines().front();
  }
}

TEST(OnTapTest, ACollidingObjectInFrontTakesTheTap) {
  // The page stands at 3 so that the wall fits in front of it at 2. The wall has no OnTap of its
  // own and still ends the tap.
  TapRig r(3);
  r.hitBox(r.page);
  test::tappable(r.w, "Wall", "Untagged", 2).getComponent<BoxCollider>()->size = {4, 4, 0.2f};
  r.w.step();
  test::tapAhead(r.w);
  EXPECT_EQ(r.taken.taken, 0);
}

// The tag is read at each tap, not once at the start. The count runs on over all three taps: 0
// before the tag is set, 1 with it, and still 1 after it has changed again.
TEST(OnTapTest, ATagToWaitForGatesTheTap) {
  TapRig r;
  r.hitBox(r.page);
  r.tap->whileTagged = "secretPaperClick";
  r.w.step();
  test::tapAhead(r.w);
  EXPECT_EQ(r.taken.taken, 0);
  r.page.setTag("secretPaperClick");
  test::tapAhead(r.w);
  EXPECT_EQ(r.taken.taken, 1);
  r.page.setTag("null");
  test::tapAhead(r.w);
  EXPECT_EQ(r.taken.taken, 1);
}

TEST(OnTapTest, ATapOnTheUiDoesNotReachTheObjectBehindIt) {
  TapRig r;
  r.hitBox(r.page);
  SceneObject& canvas = r.w.object("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<UiRect>();
  SceneObject& button = r.w.object("Panel", &canvas);
  auto& rect = button.addComponent<UiRect>();
  // With both anchors in the canvas corner, anchoredPosition counts from there, so the point the
  // taps use can serve as the panel's place too.
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.anchoredPosition = test::kAhead;
  rect.sizeDelta = {200, 200};
  // The panel has an image and no handler for taps; the image alone is enough to hold the tap
  // back.
  button.addComponent<Image>();
  r.w.step();
  test::tapAhead(r.w);
  EXPECT_EQ(r.taken.taken, 0);
  // The same tap now gets through, which shows that the panel stopped the first one and that it
  // was not a plain miss.
  button.setActive(false);
  test::tapAhead(r.w);
  EXPECT_EQ(r.taken.taken, 1);
}

// Runs all the static checks but keeps only the lines that begin with "OnTap ", so that remarks on
// other parts of this bare world do not upset the counts. An rfind from position 0 can match only
// at the very start.
std::vector<std::string> tapProblems(TestWorld& w) {
  std::vector<std::string> out;
  runStaticSceneChecks(w.engine(), [&](const std::string& p) {
    if (p.rfind("OnTap ", 0) == 0) out.push_back(p);
  });
  return out;
}

TEST(OnTapTest, TheCheckerNamesABindingThatCannotWork) {
  const struct {
    const char* what;
    const char* op;
    bool target, collider;
    const char* problem;  // "" for none
  } cases[] = {{"a good binding", "take", true, true, ""},
               {"an operation the target lacks", "takeAll", true, true,
                "OnTap on \"Page\": calls 'takeAll', which Taken on \"Counter\" does not have"},
               {"no operation", "", true, true, "OnTap on \"Page\": names no operation ('op')"},
               {"no target", "take", false, true, "OnTap on \"Page\": reference 'target' is not set"},
               {"nothing to hit", "take", true, false, "OnTap on \"Page\": has no collider for a tap to hit"}};
  // Each bad case spoils one thing in a binding that is otherwise good, so exactly one line is
  // expected, compared word for word with its object and component names.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TapRig r;
    r.tap->op = c.op;
    if (!c.target) r.tap->target = nullptr;
    if (c.collider) r.hitBox(r.page);
    const std::vector<std::string> lines = tapProblems(r.w);
    if (*c.problem == 0) {
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      // This has to be an ASSERT: lines[0] below must not be read from an empty list.
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], c.problem);
    }
  }
}

// Here the target is written as an object name plus a component type. The loader can make and find
// "Taken" only because HM_COMPONENT registers it.
TEST(OnTapTest, ABindingLoadedFromASceneCallsTheNamedComponent) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Room", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "nearClipPlane": 0.1}]},
    {"name": "Counter", "components": [{"type": "Taken"}]},
    {"name": "Page", "position": [0, 0, 2], "components": [
      {"type": "BoxCollider", "size": [1, 1, 0.2]},
      {"type": "OnTap", "target": {"object": "Counter", "component": "Taken"}, "op": "take"}]}]})"));
  EXPECT_TRUE(tapProblems(w).empty());
  w.step();
  test::tapAhead(w);
  EXPECT_EQ(w.engine().find("Counter")->getComponent<Taken>()->taken, 1);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// A page taken by a tap plays the clip it names: the operation gets the tap's word.
TEST(OnTapTest, TheTapHandsItsWordToAnOperationThatTakesOne) {
  TapRig r;
  r.tap->op = "takeThe";
  r.tap->arg = "PageTaken";
  r.hitBox(r.page);
  r.w.step();
  r.w.tap(0, test::kAhead);
  r.w.step();
  EXPECT_EQ(r.taken.what, "PageTaken");
  // The plain operation must not run alongside the one that takes the word.
  EXPECT_EQ(r.taken.taken, 0);
}

}  // namespace
}  // namespace hm
