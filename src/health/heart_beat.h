#pragma once
// A heartbeat that races when the ghost is seen and calms down slowly: beside an
// audio source playing the heartbeat, each seeGhost raises the source's pitch (and
// with it the beat's speed) by 0.3; then every 3 s it falls by 0.02 until it is
// within 0.05 of normal. A single sighting from 1 takes 13 steps (about 39 s) to
// settle. `heartText` is declared and unused.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct HeartBeat : Component {
  float pitch = 1;
  bool counderOn = false;
  Ref<SceneObject> heartText;

  void start() override;
  void update() override;
  void seeGhost();

  static void describe(Describe<HeartBeat>& d);

 private:
  Sequence slowDown();
  void addPitch(float amount);
};

}  // namespace hm
