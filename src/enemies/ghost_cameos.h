#pragma once
// Ghost figures that show themselves once: on a trigger volume (one looks up, one
// runs off), on their own first frame (one walks forward, two end a level, a head
// that gives the ghost back after its sound), or when their own "Ghostlook" clip
// plays (one that steps up close to the player). Two marker components.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

// Player enters, once: the sound at its own position, "ghostlookup" on the figure;
// 3 s later its own object is destroyed.
struct GhostLookUp : Component {
  static constexpr float kLifetime = 3;
  Ref<AudioClip> Ghostljud;
  Ref<SceneObject> ghostanimation;
  bool activated = false;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<GhostLookUp>& d);

 private:
  Sequence lookUp();
};

// Player enters: "GhostRun2" on the figure and the sound at its own position; the
// figure is destroyed 5 s later.
struct GhostRunScript : Component {
  static constexpr float kRunFor = 5;
  Ref<SceneObject> ghostObject;
  Ref<AudioClip> Ghostljud;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<GhostRunScript>& d);

 private:
  Sequence runOff();
};

// Its own first frame: "GhostWalkForward" on its own object.
struct GhostStartWalk : Component {
  void start() override;
};

// Its own first frame: a clip on its own object and `Ghostljud` at its position.
struct GhostEnding : Component {
  Ref<AudioClip> Ghostljud;
  void start() override;

 protected:
  explicit GhostEnding(const char* clip) : clip_(clip) {}

 private:
  const char* clip_;
};

struct GhostEnd : GhostEnding {
  GhostEnd() : GhostEnding("ghostEnd") {}
  static void describe(Describe<GhostEnd>& d) { d.field("Ghostljud", &GhostEnd::Ghostljud); }
};

struct GhostEnd2 : GhostEnding {
  GhostEnd2() : GhostEnding("GhostCrawlEnd") {}
  static void describe(Describe<GhostEnd2>& d) { d.field("Ghostljud", &GhostEnd2::Ghostljud); }
};

// Its own first frame: `headLjud` at its position; 3 s later `touchArea` and the
// ghost come back and its own object is destroyed.
struct HollowmayHead : Component {
  static constexpr float kGiveBackAfter = 3;
  Ref<SceneObject> touchArea, hollowmay;
  Ref<AudioClip> headLjud;
  void start() override;
  static void describe(Describe<HollowmayHead>& d);

 private:
  Sequence giveBack();
};

// The first frame its own "Ghostlook" clip is playing: `obj` turns to face `Player`
// and stands at `closerPlayer`, its own tag is cleared, and 5 s later `ghost` is
// hidden. Never again after that.
struct GhostHaveLook : Component {
  static constexpr float kHideAfter = 5;
  bool ghostlooked = false;
  Ref<SceneObject> ghost, Player, closerPlayer, obj;
  void update() override;
  static void describe(Describe<GhostHaveLook>& d);

 private:
  Sequence haveLook();
};

// Markers only.
struct ToCloseGhost : Component {};
struct ToCloseGhost2 : Component {};

}  // namespace hm
