#pragma once
// The ghost's figure: plays the model's clips on the animation player of its own
// object.
//
// With a `mover` it follows her: while she moves she walks, the walk clip's speed
// following her speed over the ground (the clip's feet cover `walkClipSpeed` metres
// a second at speed 1; past `maxWalkSpeed` she glides); while she stands she stands
// still, unless the stare clip holds: the player's health plays "Attack" on this
// player while she drains him, and it keeps its last pose (her face turned up to
// him) until she moves again.
//
// Without a mover (the ghost on the stairs, the one over the dead player) it plays
// `appearClip` each time the figure is shown, then `restClip` looping; with no rest
// clip the appear clip holds its last pose.
#include <string>
#include "platform/core/component.h"

namespace hm {

class Animation;
struct NPCMovement;

struct GhostFigure : Component {
  Ref<NPCMovement> mover;
  std::string walkClip = "walk";
  std::string idleClip = "idle";
  std::string stareClip = "Attack";
  float walkClipSpeed = 0.87f;
  float minWalkSpeed = 0.25f;
  float maxWalkSpeed = 2.0f;
  float fadeLength = 0.25f;
  std::string appearClip;
  std::string restClip;

  void onEnable() override;
  void update() override;
  static void describe(Describe<GhostFigure>& d);

  // The walk clip's speed for a speed over the ground, metres a second.
  float walkSpeedFor(float groundSpeed) const;

 private:
  Animation& animation();
  void setUpMoverClips(Animation& a);
  void followMover(Animation& a);
  void appear(Animation& a);

  Animation* animation_ = nullptr;
  bool appearPending_ = false;
  bool moverClipsSetUp_ = false;
};

}  // namespace hm
