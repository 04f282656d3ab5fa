#include "health/heart_beat.h"

#include "platform/audio/audio_source.h"

namespace hm {

void HeartBeat::start() {
  if (auto* s = object().getComponent<AudioSource>()) s->setPitch(pitch);
}

void HeartBeat::addPitch(float amount) {
  if (auto* s = object().getComponent<AudioSource>()) s->setPitch(s->pitch() + amount);
  pitch += amount;
}

void HeartBeat::seeGhost() {
  addPitch(0.3f);
  counderOn = true;
}

void HeartBeat::update() {
  if (!counderOn || pitch <= 1.05f) return;
  counderOn = false;
  startSequence(slowDown());
}

Sequence HeartBeat::slowDown() {
  co_await wait(3);
  if (pitch > 1.05f) {
    addPitch(-0.02f);
    counderOn = true;  // the next frame starts the next step
  }
}

void HeartBeat::describe(Describe<HeartBeat>& d) {
  d.field("pitch", &HeartBeat::pitch)
      .field("counderOn", &HeartBeat::counderOn)
      .field("heartText", &HeartBeat::heartText).optional()  // declared, unused
      .op("seeGhost", &HeartBeat::seeGhost);
}

HM_COMPONENT(HeartBeat);

}  // namespace hm
