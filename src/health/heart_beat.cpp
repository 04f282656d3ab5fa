#include "health/heart_beat.h"

#include <algorithm>
#include <cmath>

#include "health/player_health.h"
#include "health/player_health_own.h"
#include "platform/audio/audio_source.h"

namespace hm {

void HeartBeat::start() {
  pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (auto* s = object().getComponent<AudioSource>()) s->setPitch(pitch);
}

void HeartBeat::addPitch(float amount) {
  pitch = std::clamp(pitch + amount, kMinPitch, kMaxPitch);
  if (auto* s = object().getComponent<AudioSource>()) s->setPitch(pitch);
}

void HeartBeat::seeGhost() {
  addPitch(kRaise);
  counderOn = true;
}

void HeartBeat::update() {
  if (player && healthPerBeat > 0) followHealth();
  // One slow-down at a time: a sighting while one waits does not start a second,
  // which would calm the heart twice as fast.
  if (!counderOn || pitch <= 1.05f || sequenceRunning(slowing_)) return;
  counderOn = false;
  slowing_ = startSequence(slowDown());
}

bool HeartBeat::playerHealth(float& health) const {
  if (const auto* own = player->getComponent<PlayerHealthOwn>()) health = own->health;
  else if (const auto* hunted = player->getComponent<PlayerHealth>()) health = hunted->health;
  else return false;
  return true;
}

void HeartBeat::followHealth() {
  float health = 0;
  if (!playerHealth(health)) return;
  if (!marked_ || health > healthMark_) {
    healthMark_ = health;
    marked_ = true;
    return;
  }
  const float lost = healthMark_ - health;
  if (!(lost >= healthPerBeat)) return;
  const float beats = std::floor(lost / healthPerBeat);
  healthMark_ -= beats * healthPerBeat;
  // The pitch is clamped, so a long fall needs no more raises than the range holds.
  const int raises = static_cast<int>(std::min(beats, std::ceil((kMaxPitch - kMinPitch) / kRaise)));
  for (int i = 0; i < raises; ++i) seeGhost();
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
      .field("player", &HeartBeat::player).optional()        // without one, only seeGhost quickens it
      .field("healthPerBeat", &HeartBeat::healthPerBeat)
      .op("seeGhost", &HeartBeat::seeGhost);
}

HM_COMPONENT(HeartBeat);

}  // namespace hm
