#pragma once
// The ghost's short appearances on trigger volumes: she turns round, walks past,
// stands in a doorway, reaches out an arm, or a head looks out. Each fires when a
// collider tagged "Player" enters; each entry runs its own timed sequence: the
// sound from the `PlaySounds` holder and a clip on the figure at once, then after a
// fixed wait the figure is removed. A later entry after that finds no figure and
// only the sound repeats.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct PlaySounds;

// She stands with her back turned and turns round: "turnaround", 0.3 s later her
// face close-up for 0.1 s, then she is gone.
struct HollowmayStandScript : Component {
  static constexpr float kFaceAfter = 0.3f;
  static constexpr float kFaceFor = 0.1f;
  Ref<SceneObject> animationHolder, soundHolder, face;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayStandScript>& d);

 private:
  Sequence turnAround();
};

// The members that play one clip with one sound and remove the figure after a wait,
// told by a row each.
struct PassingFigure : Component {
  struct Row {
    void (PlaySounds::*sound)();
    const char* clip;  // null: the figure's default clip
    float wait;
  };
  Ref<SceneObject> animationHolder, soundHolder;
  void onTriggerEnter(Collider& other) override;

 protected:
  explicit PassingFigure(const Row& row) : row_(row) {}
  template <class T>
  static void describeFields(Describe<T>& d) {
    d.field("animationHolder", &T::animationHolder).field("soundHolder", &T::soundHolder);
  }

 private:
  Sequence pass();
  const Row& row_;
};

// She walks past: "HollowmayWalk", gone after 2 s.
struct HollowmayWalk : PassingFigure {
  static const Row kRow;
  HollowmayWalk() : PassingFigure(kRow) {}
  static void describe(Describe<HollowmayWalk>& d) { describeFields(d); }
};

// She stands in a doorway: the default clip, gone after 1 s.
struct HollowmayDoor : PassingFigure {
  static const Row kRow;
  HollowmayDoor() : PassingFigure(kRow) {}
  static void describe(Describe<HollowmayDoor>& d) { describeFields(d); }
};

// An arm reaches out: the default clip with the painting-head sound, gone after 1 s.
struct HollowmayArm : PassingFigure {
  static const Row kRow;
  HollowmayArm() : PassingFigure(kRow) {}
  static void describe(Describe<HollowmayArm>& d) { describeFields(d); }
};

// A head looks out: the figure is shown playing "HollowmayHeadAnim2"; 3 s later the
// figure and `trigger` are hidden (hidden, not destroyed: a later entry shows it again).
struct HollowmayTriggerScript : Component {
  static constexpr float kShownFor = 3;
  Ref<SceneObject> animationHolder, trigger;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<HollowmayTriggerScript>& d);

 private:
  Sequence lookOut();
};

}  // namespace hm
