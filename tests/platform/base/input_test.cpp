/*
 * Feeds hand-made snapshots of fingers and keys to Input::beginFrame and checks the phases, key
 * edges and axis values that Input derives by comparing each frame with the one before. Because of
 * that comparison, the rows of most tables here are consecutive frames of one Input and cannot be
 * reordered. The DeviceQueue tests cover the step before: press, move and release events go in at
 * any time, and takeFrame turns them into one snapshot per frame. The last test joins the two,
 * passing queued key events through takeFrame into beginFrame.
 */
#include "platform/base/input.h"

#include <gtest/gtest.h>

#include <string>

namespace hm {
namespace {

RawInput fingers(std::vector<RawTouch> touches) { return RawInput{std::move(touches), {}}; }
RawInput keys(std::vector<Key> held) { return RawInput{{}, std::move(held)}; }

TEST(InputTest, TouchPhasesAcrossFrames) {
  // One finger followed through five frames. Going from (10, 20) to (15, 18) gives the delta (5,
  // -2), and the lift repeats (15, 18) although the raw frame holds no touch at all.
  const struct {
    std::vector<RawTouch> raw;
    TouchPhase phase;
    Vec2 position, delta;
  } frames[] = {
      {{{3, {10, 20}}}, TouchPhase::Began, {10, 20}, {0, 0}},
      {{{3, {10, 20}}}, TouchPhase::Stationary, {10, 20}, {0, 0}},
      {{{3, {15, 18}}}, TouchPhase::Moved, {15, 18}, {5, -2}},
      {{}, TouchPhase::Ended, {15, 18}, {0, 0}},  // lifted: ended once at its last position
      {{{3, {40, 40}}}, TouchPhase::Began, {40, 40}, {0, 0}},
  };
  Input input;
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    input.beginFrame(fingers(frames[i].raw), 0.016f);
    ASSERT_EQ(input.touchCount(), 1);
    const Touch& t = input.touches()[0];
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, frames[i].phase);
    EXPECT_EQ(t.position, frames[i].position);
    EXPECT_EQ(t.deltaPosition, frames[i].delta);
    if (frames[i].phase == TouchPhase::Ended) {
      // An extra empty frame that is not in the table. The next row then reuses id 3 and must read
      // as Began, not as a move from the old place.
      input.beginFrame(fingers({}), 0.016f);
      EXPECT_EQ(input.touchCount(), 0);  // reported once only
    }
  }
}

TEST(InputTest, AFrameWithVeryManyFingersKeepsEachPhase) {
  // 300,000 ids in one frame (each twice): matching them against the last frame's
  // once took time in the square of their number, hours for this frame.
  constexpr int kFingers = 300'000;
  // 600,000 entries with the ids 0, 7, 14 and so on, the whole run given twice, so duplicates lie
  // far apart in the list.
  RawInput many;
  for (int pass = 0; pass < 2; ++pass)
    for (int id = 0; id < kFingers; ++id) many.touches.push_back({id * 7, {float(id), 1}, false});
  Input input;
  input.beginFrame(many, 0.016f);
  ASSERT_EQ(input.touchCount(), kFingers);  // one report per finger
  EXPECT_EQ(input.touches()[kFingers - 1].phase, TouchPhase::Began);
  // Keeps the first 150,000 entries, all from the first pass, so the ids from 1,050,000 up are
  // gone.
  many.touches.resize(kFingers / 2);  // half of them lift
  input.beginFrame(many, 0.016f);
  // The count stays at 300,000: 150,000 held fingers come first, then 150,000 Ended reports in
  // their former order.
  ASSERT_EQ(input.touchCount(), kFingers);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[kFingers / 2].phase, TouchPhase::Ended);
  EXPECT_EQ(input.touches()[kFingers / 2].fingerId, (kFingers / 2) * 7);
}

TEST(InputTest, CanceledFingerIsDroppedAndBeginsAnew) {
  Input input;
  input.beginFrame(fingers({{0, {1, 1}}}), 0.016f);
  input.beginFrame(fingers({{0, {4, 5}, true}}), 0.016f);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
  // A canceled touch still takes its new position: (4, 5) less (1, 1) is (3, 4).
  EXPECT_EQ(input.touches()[0].deltaPosition, Vec2(3, 4));

  input.beginFrame(fingers({}), 0.016f);
  EXPECT_EQ(input.touchCount(), 0);  // no Ended after a cancel
  input.beginFrame(fingers({{0, {4, 5}}}), 0.016f);
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
}

TEST(InputTest, TwoFingersKeepRawOrderThenEnded) {
  Input input;
  input.beginFrame(fingers({{1, {0, 0}}, {2, {50, 50}}}), 0.016f);
  input.beginFrame(fingers({{2, {55, 50}}, {7, {9, 9}}}), 0.016f);  // 1 lifts, 7 lands
  ASSERT_EQ(input.touchCount(), 3);
  EXPECT_EQ(input.touches()[0].fingerId, 2);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches()[1].fingerId, 7);
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches()[2].fingerId, 1);
  EXPECT_EQ(input.touches()[2].phase, TouchPhase::Ended);

  // The same two fingers in swapped order and at the same places. Matching by list position
  // instead of id would report both as Moved.
  input.beginFrame(fingers({{7, {9, 9}}, {2, {55, 50}}}), 0.016f);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Stationary);
}

TEST(InputTest, KeyEdges) {
  // Down and up are true only in the frame where the held state changes. Space drives "Jump", so
  // the second row raises its edge while W, still held, has none.
  const struct {
    std::vector<Key> held;
    bool wHeld, wDown, wUp, jump, jumpDown;
  } frames[] = {
      {{Key::W}, true, true, false, false, false},
      {{Key::W, Key::Space}, true, false, false, true, true},
      {{Key::Space}, false, false, true, true, false},
      {{}, false, false, false, false, false},
      {{Key::W}, true, true, false, false, false},
  };
  Input input;
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    input.beginFrame(keys(frames[i].held), 0.016f);
    EXPECT_EQ(input.key(Key::W), frames[i].wHeld);
    EXPECT_EQ(input.keyDown(Key::W), frames[i].wDown);
    EXPECT_EQ(input.keyUp(Key::W), frames[i].wUp);
    EXPECT_EQ(input.button("Jump"), frames[i].jump);
    EXPECT_EQ(input.buttonDown("Jump"), frames[i].jumpDown);
  }
  input.beginFrame(keys({Key::Escape, Key::Return}), 0.016f);
  EXPECT_TRUE(input.button("Cancel"));
  EXPECT_TRUE(input.button("Submit"));
  EXPECT_FALSE(input.button("Fire"));
}

TEST(InputTest, AxisSmoothsSnapsOnReversalAndFallsBack) {
  // At 0.1 s a frame the value moves 0.3, which is 3 per second. The fourth step would reach 1.2
  // and stops at 1, release brings it to 0.7, and A then starts again from 0 instead of passing
  // through 0.4. Two keys for the same direction still give a raw value of 1.
  const struct {
    std::vector<Key> held;
    float raw, value;
  } frames[] = {
      {{Key::D}, 1, 0.3f},
      {{Key::Right}, 1, 0.6f},
      {{Key::D, Key::Right}, 1, 0.9f},
      {{Key::D}, 1, 1.0f},        // no overshoot
      {{}, 0, 0.7f},              // gravity back to 0
      {{Key::A}, -1, -0.3f},      // reversal: snaps to 0, then moves
      {{Key::A, Key::D}, 0, 0.0f},  // both cancel out
      {{Key::Left}, -1, -0.3f},
  };
  Input input;
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE(i);
    input.beginFrame(keys(frames[i].held), 0.1f);
    EXPECT_EQ(input.axisRaw("Horizontal"), frames[i].raw);
    EXPECT_NEAR(input.axis("Horizontal"), frames[i].value, 1e-5f);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
  }
  const struct {
    Key key;
    float raw;
  } vertical[] = {{Key::W, 1}, {Key::Up, 1}, {Key::S, -1}, {Key::Down, -1}};
  for (const auto& v : vertical) {
    // Only the raw value is checked, since the smoothed one carries over from key to key in this
    // shared Input.
    input.beginFrame(keys({v.key}), 0.1f);
    EXPECT_EQ(input.axisRaw("Vertical"), v.raw) << keyName(v.key);
  }
  EXPECT_EQ(input.axis("Nope"), 0.0f);
  EXPECT_EQ(input.axisRaw("Nope"), 0.0f);
}

TEST(InputTest, VirtualAxisTakesPrecedenceWhileNonZero) {
  Input input;
  input.beginFrame(keys({Key::D}), 0.1f);
  input.setVirtualAxis("Horizontal", -0.5f);
  EXPECT_EQ(input.axis("Horizontal"), -0.5f);
  EXPECT_EQ(input.axisRaw("Horizontal"), -0.5f);
  // Zero hands the axis back to the keys. No frame has passed, so the smoothed 0.3 from holding D
  // is still there.
  input.setVirtualAxis("Horizontal", 0);
  EXPECT_NEAR(input.axis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);

  input.setVirtualAxis("Look X", 4);  // new axis, clamped
  EXPECT_EQ(input.axis("Look X"), 1.0f);
  input.setVirtualAxis("Look X", -4);
  EXPECT_EQ(input.axisRaw("Look X"), -1.0f);
  input.beginFrame(keys({}), 0.1f);
  EXPECT_EQ(input.axis("Look X"), -1.0f);  // frames leave a virtual value alone
}

TEST(InputTest, KeyNames) {
  // Relies on the key values running from 0 up to Count without gaps. Count itself is no key and
  // serves here as the "nothing found" mark.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    const Key k = static_cast<Key>(i);
    Key back = Key::Count;
    ASSERT_TRUE(keyFromName(keyName(k), back)) << keyName(k);
    EXPECT_EQ(back, k) << keyName(k);
  }
  // Lookup ignores case and knows short forms such as "back" and "shift", but the space in "left
  // shift" is required.
  const struct {
    const char* name;
    bool known;
    Key key;
  } cases[] = {
      {"escape", true, Key::Escape}, {"back", true, Key::Escape},      {"shift", true, Key::LeftShift},
      {"Left Shift", true, Key::LeftShift}, {"RIGHT CTRL", true, Key::RightControl},
      {"W", true, Key::W},           {"f12", true, Key::F12},          {"7", true, Key::Num7},
      {"f13", false, Key::Count},    {"", false, Key::Count},          {"leftshift", false, Key::Count},
  };
  for (const auto& c : cases) {
    Key k = Key::Count;
    EXPECT_EQ(keyFromName(c.name, k), c.known) << c.name;
    if (c.known) {
      EXPECT_EQ(k, c.key) << c.name;
    }
  }
  EXPECT_STREQ(keyName(Key::LeftControl), "left ctrl");
  EXPECT_STREQ(keyName(Key::Num0), "0");
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// The fingers of the frame DeviceQueue gives next, as "<id>@<x>" in id order.
std::string nextFrame(DeviceQueue& q) {
  RawInput raw;
  // Taking a frame moves the queue on, so two calls in a row describe two successive frames.
  q.takeFrame(raw);
  std::string out;
  for (const RawTouch& t : raw.touches)
    out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + "@" + std::to_string(static_cast<int>(t.position.x));
  return out;
}

TEST(DeviceQueueTest, OnlyTheLastPlaceCountsAndAQueuedTapSurvivesLosingFocus) {
  DeviceQueue q;
  q.press(5, {10, 0});
  q.move(5, {20, 0});
  q.move(5, {30, 0});
  q.release(5);
  q.move(5, {99, 0});  // after the lift: nothing
  q.press(6, {50, 0});
  q.releaseAll();      // the window lost focus before the frame
  // Device ids 5 and 6 come out as 0 and 1. Both fingers were already up, yet each shows for one
  // frame, the first at its last place before the lift.
  EXPECT_EQ(nextFrame(q), "0@30 1@50");
  EXPECT_EQ(nextFrame(q), "");
  q.release(5);  // lifting a finger that is up
  q.move(7, {1, 0});
  EXPECT_EQ(nextFrame(q), "");
}

TEST(DeviceQueueTest, FingersBeyondTheTenAreDroppedWithTheirLift) {
  DeviceQueue q;
  // Presses device ids 100 to 111; the first ten get ids 0 to 9, and 110 and 111 get none.
  for (int s = 0; s < DeviceQueue::kMaxFingers + 2; ++s) q.press(100 + s, {static_cast<float>(s), 0});
  RawInput raw;
  q.takeFrame(raw);
  ASSERT_EQ(raw.touches.size(), static_cast<std::size_t>(DeviceQueue::kMaxFingers));
  q.release(100);
  q.release(110);  // one of the dropped
  q.press(200, {7, 0});
  q.takeFrame(raw);
  // Nine, not ten: finger 100 is gone and the press of 200 waits a frame. Input therefore sees id
  // 0 missing once and reports Ended and then Began, where instant reuse would look like a move.
  EXPECT_EQ(raw.touches.size(), static_cast<std::size_t>(DeviceQueue::kMaxFingers - 1));
  EXPECT_EQ(nextFrame(q).substr(0, 3), "0@7") << "id 0 is given out again a frame after its lift";
}

TEST(DeviceQueueTest, AHammeredKeyIsPlayedBackOneChangeAFrameAndTheBacklogIsBounded) {
  DeviceQueue q;
  Input input;
  int downs = 0, ups = 0, frames = 0;
  for (int i = 0; i < 1000; ++i) {
    q.pressKey(Key::Escape);
    q.pressKey(Key::Escape);  // auto-repeat
    q.releaseKey(Key::Escape);
  }
  RawInput raw;
  // All events were queued before the first frame. If a press and its release fell into the same
  // snapshot, Input would see no change and the tap would be lost.
  for (; frames < 1000; ++frames) {
    q.takeFrame(raw);
    input.beginFrame(raw, 0.016f);
    downs += input.keyDown(Key::Escape);
    ups += input.keyUp(Key::Escape);
    // Stops once the key is up and its up edge has been counted; the first frame is never taken as
    // the end.
    if (!input.key(Key::Escape) && !input.keyUp(Key::Escape) && frames > 0) break;
  }
  // Equal counts mean the playback did not leave the key held.
  EXPECT_EQ(downs, ups);
  EXPECT_GT(downs, 100);
  EXPECT_LT(downs, 1000) << "every press of a stuck key was kept";
}

}  // namespace
}  // namespace hm
