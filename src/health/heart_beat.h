#pragma once
// A heartbeat that races when the ghost is seen and calms down slowly: beside an
// audio source playing the heartbeat, each seeGhost raises the source's pitch (and
// with it the beat's speed) by 0.3; then every 3 s it falls by 0.02 until it is
// within 0.05 of normal, however many sightings came in between. A single sighting from 1 takes 13 steps (about 39 s) to
// settle. The pitch stays within kMinPitch..kMaxPitch however often she is seen.
//
// With a `player`, the heart also follows his health (PlayerHealthOwn in the house,
// PlayerHealth in the hunter levels): every `healthPerBeat` of health lost counts as
// one sighting, so it races while the ghost drains him or the hunter strikes. Health
// given back (a potion) moves the mark up with it. `heartText` is declared and unused.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct HeartBeat : Component {
  static constexpr float kMinPitch = 0.5f;
  static constexpr float kMaxPitch = 2.0f;
  static constexpr float kRaise = 0.3f;

  float pitch = 1;
  bool counderOn = false;
  Ref<SceneObject> heartText;
  Ref<SceneObject> player;   // carries PlayerHealthOwn or PlayerHealth
  float healthPerBeat = 10;  // health lost per quickening; 0 or below: health is not followed

  void start() override;
  void update() override;
  void seeGhost();

  static void describe(Describe<HeartBeat>& d);

 private:
  Sequence slowDown();
  void addPitch(float amount);
  void followHealth();
  bool playerHealth(float& health) const;

  float healthMark_ = 0;  // the health at the last quickening
  bool marked_ = false;
  SequenceId slowing_ = 0;
};

}  // namespace hm
