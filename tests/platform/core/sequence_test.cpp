// Timed sequences and delayed calls: timing, ownership and what ends them.
//
// The rule for a disabled owner (enabled = false, object still active): its
// sequences and delayed calls keep running. Deactivating the owner's object ends its
// sequences but not its delayed calls; destroying the owner ends both, and destroying
// the component whose routine a sequence is ends that sequence.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/core/scheduler.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

struct Steps : Component {
  std::vector<std::int64_t> marks;  // frame numbers at each step
  int alive = 0;                    // frames of routines not yet destroyed
  struct Guard {
    int* n;
    explicit Guard(int* c) : n(c) { ++*n; }
    ~Guard() { --*n; }
  };
  Sequence waitThenMark(double seconds) {
    Guard g(&alive);
    mark();
    co_await wait(seconds);
    mark();
  }
  Sequence frames(int n) {
    Guard g(&alive);
    for (int i = 0; i < n; ++i) {
      mark();
      co_await nextFrame();
    }
  }
  Sequence realtime(double seconds) {
    mark();
    co_await waitRealtime(seconds);
    mark();
  }
  Sequence child() {
    co_await wait(0.5);
    mark();
  }
  Sequence parent() {
    mark();
    co_await child();
    mark();
  }
  Sequence instantChild() {
    mark();
    co_return;
  }
  Sequence parentOfInstant() {
    co_await instantChild();
    mark();
  }
  Sequence broken() {
    co_await wait(0.1);
    Ref<SceneObject> empty;
    empty->setActive(false);
    mark();
  }
  Sequence switchOwnObjectOff() {
    co_await nextFrame();
    object().setActive(false);
    mark();  // the step in progress finishes
    co_await nextFrame();
    mark();
  }
  void mark() { marks.push_back(time().frameCount()); }
  void ping() { mark(); }
  static void describe(Describe<Steps>& d) { d.op("ping", &Steps::ping); }
};

TEST(SequenceTest, RunsAtOnceToItsFirstWaitThenOnScaledTime) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  w.step();  // frame 1
  s.startSequence(s.waitThenMark(1.0));
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1}));
  w.step(59);  // frame 60: 59/60 s have passed
  EXPECT_EQ(s.marks.size(), 1u);
  w.step();  // frame 61: exactly 1 s after the start
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1, 61}));
  EXPECT_EQ(s.alive, 0);
  EXPECT_EQ(w.engine().scheduler().runningCount(), 0u);
}

TEST(SequenceTest, NextFrameAndZeroWaitsNeverResumeInTheSameFrame) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  w.step();
  s.startSequence(s.frames(3));
  s.startSequence(s.waitThenMark(0));
  w.step(3);
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1, 1, 2, 2, 3}));
}

TEST(SequenceTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  w.step();
  w.engine().time().setTimeScale(0);
  s.startSequence(s.waitThenMark(0.5));
  s.startSequence(s.frames(2));
  s.startSequence(s.realtime(0.5));
  w.step(60);
  // frames: 1, 2; real-time wait done at frame 31; scaled wait still waiting.
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1, 1, 1, 2, 31}));
  w.engine().time().setTimeScale(1);
  w.step(30);
  EXPECT_EQ(s.marks.back(), 91);
}

TEST(SequenceTest, DeactivatingTheOwnerEndsItsSequencesDisablingDoesNot) {
  TestWorld w;
  auto& o = w.object("A");
  auto& s = w.add<Steps>(o);
  w.step();
  s.startSequence(s.waitThenMark(0.5));
  s.setEnabled(false);
  w.step(30);
  EXPECT_EQ(s.marks.size(), 2u);  // kept going while disabled

  s.setEnabled(true);
  s.startSequence(s.waitThenMark(0.5));
  s.startSequence(s.waitThenMark(0.5));  // two of one routine at once
  EXPECT_EQ(s.alive, 2);
  o.setActive(false);
  EXPECT_EQ(s.alive, 0);  // their frames are gone at once
  o.setActive(true);
  w.step(60);
  EXPECT_EQ(s.marks.size(), 4u);  // only the two first steps
}

TEST(SequenceTest, TheStarterOwnsARoutineOfAnotherComponent) {
  TestWorld w;
  auto& ghost = w.add<Steps>(w.object("Ghost"));
  auto& player = w.object("Player");
  auto& health = w.add<Steps>(player);
  w.step();
  ghost.startSequence(health.waitThenMark(0.5));
  ghost.object().setActive(false);  // the owner's object goes: the sequence ends
  EXPECT_EQ(health.alive, 0);
  ghost.object().setActive(true);

  ghost.startSequence(health.waitThenMark(0.5));
  player.setActive(false);  // not the owner: it goes on
  EXPECT_EQ(health.alive, 1);
  player.setActive(true);
  w.engine().destroy(player);  // the routine's own component is destroyed: it ends
  w.step(40);
  EXPECT_EQ(w.engine().scheduler().runningCount(), 0u);
}

TEST(SequenceTest, AChildRunsToItsEndBeforeTheParentGoesOn) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  w.step();
  s.startSequence(s.parent());
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1}));
  w.step(30);
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1, 31, 31}));
  s.startSequence(s.parentOfInstant());
  EXPECT_EQ(s.marks.size(), 5u);  // both ran at once
  s.startSequence(s.parent());
  s.object().setActive(false);
  EXPECT_EQ(w.engine().scheduler().runningCount(), 0u);
}

TEST(SequenceTest, AFailingStepIsLoggedAndEndsThatSequence) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  w.step();
  s.startSequence(s.broken());
  w.step(10);
  EXPECT_TRUE(s.marks.empty());
  EXPECT_EQ(w.loggedCount("error: scene error: a reference is not set (sequence)") +
                w.loggedCount("error: scene error: Steps on \"A\": a reference is not set (sequence)"),
            1);
  EXPECT_EQ(w.engine().scheduler().runningCount(), 0u);
}

TEST(SequenceTest, ASequenceMaySwitchOffItsOwnObject) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  w.step();
  s.startSequence(s.switchOwnObjectOff());
  w.step(5);
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(w.engine().scheduler().runningCount(), 0u);
}

TEST(SequenceTest, DelayedAndRepeatingCalls) {
  TestWorld w;
  auto& o = w.object("A");
  auto& s = w.add<Steps>(o);
  w.step();  // frame 1, time 1/60
  s.invokeRepeating("ping", 1.0f, 0.5f);
  EXPECT_TRUE(s.isInvoking("ping"));
  w.step(120);  // to frame 121: calls at 61, 91, 121
  EXPECT_EQ(s.marks, (std::vector<std::int64_t>{61, 91, 121}));
  s.setEnabled(false);  // disabled: it goes on
  w.step(30);
  EXPECT_EQ(s.marks.size(), 4u);
  s.cancelInvoke("ping");
  EXPECT_FALSE(s.isInvoking());
  w.step(60);
  EXPECT_EQ(s.marks.size(), 4u);

  s.invoke("nothing", 0.1f);
  w.step(10);
  EXPECT_EQ(w.loggedCount("error: Steps on \"A\": delayed call failed: no operation 'nothing'"), 1);
}

TEST(SequenceTest, DelayedCallsOutliveDeactivationButNotTheirComponent) {
  enum class Ending { ObjectDestroyed, ComponentDestroyed };
  for (Ending ending : {Ending::ObjectDestroyed, Ending::ComponentDestroyed}) {
    SCOPED_TRACE(ending == Ending::ObjectDestroyed ? "object destroyed" : "component destroyed");
    TestWorld w;
    auto& o = w.object("A");
    auto& s = w.add<Steps>(o);
    w.step();  // frame 1
    s.startSequence(s.waitThenMark(0.5));  // marks frame 1
    s.invoke("ping", 0.25f);
    s.invokeRepeating("ping", 0.5f, 0.5f);
    o.setActive(false);
    EXPECT_EQ(s.alive, 0);  // the sequence ends with the object's activity
    EXPECT_TRUE(s.isInvoking("ping"));
    s.invoke("ping", 0.75f);  // may be started while the object is inactive
    w.step(60);  // to frame 61: calls at 16, 31, 46 and 61
    EXPECT_EQ(s.marks, (std::vector<std::int64_t>{1, 16, 31, 46, 61}));

    o.setActive(true);
    w.step(30);  // the repeating call keeps its period: frame 91
    EXPECT_EQ(s.marks.back(), 91);

    if (ending == Ending::ObjectDestroyed) w.engine().destroy(o);
    else w.engine().destroy(s);
    w.step();  // removed at the end of this frame, and its calls with it
    EXPECT_EQ(w.engine().scheduler().runningCount(), 0u);
    w.step(60);
  }
}

TEST(SequenceTest, ARepeatingCallWithoutAPeriodRunsOnce) {
  TestWorld w;
  auto& s = w.add<Steps>(w.object("A"));
  s.invokeRepeating("ping", 0.1f, 0.0f);
  w.step(60);
  EXPECT_EQ(s.marks.size(), 1u);
  EXPECT_TRUE(w.log().containsSubstring("has a period of 0; it runs once"));
}

}  // namespace
}  // namespace hm
