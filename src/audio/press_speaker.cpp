/*
 * Keeps the music, the speaker's picture and musicOnOff in step by changing them together in
 * switchMusic. start replays the stored choice through it; update calls it for taps that hit the
 * speaker, then stores the new state.
 */
#include "audio/press_speaker.h"

#include <stdexcept>
#include "audio/music_switch.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/base/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void pressSpeaker::start() {
  // Stored values run opposite to the flag: 0 is on and 1 is off. Another value leaves music and
  // picture as they were.
  const int status = prefs().getInt(vocab::key::musicStatus);
  if (status == 1) switchMusic(false);
  else if (status == 0) switchMusic(true);
}

void pressSpeaker::update() {
  for (const Touch& t : input().touches()) {
    // Only the Began phase counts, so a held finger toggles once.
    if (t.phase != TouchPhase::Began || !tapHitsSpeaker(t.position)) continue;
    const bool on = !musicOnOff;
    switchMusic(on);
    prefs().setInt(vocab::key::musicStatus, on ? 0 : 1);
  }
}

bool pressSpeaker::tapHitsSpeaker(Vec2 pixel) {
  Camera* camera = Camera::main(engine());
  if (!camera) throw std::runtime_error("no main camera to cast the tap ray from");
  const Ray ray = camera->screenPointToRay(pixel);
  auto hit = PhysicsWorld::of(engine()).raycast(ray.origin, ray.direction, kTapReach);
  // The tag decides, not whether the object hit is this one.
  return hit && hit->object && hit->object->compareTag(kSpeakerTag);
}

void pressSpeaker::switchMusic(bool on) {
  auto& music = componentOn<turnOnOffMusic>(musicHolder, *this, "musicHolder");
  if (on) music.musicOn();
  else music.musicOff();
  MeshRenderer* renderer = getComponent<MeshRenderer>();
  if (!renderer) throw std::runtime_error("no MeshRenderer on the speaker to show its picture");
  renderer->mainTexture = on ? &*TextureOn : &*TextureOff;
  // Written last, so a throw above leaves the old state in the flag.
  musicOnOff = on;
}

void pressSpeaker::describe(Describe<pressSpeaker>& d) {
  d.field("musicHolder", &pressSpeaker::musicHolder)
      .field("TextureOn", &pressSpeaker::TextureOn)
      .field("TextureOff", &pressSpeaker::TextureOff)
      .field("musicOnOff", &pressSpeaker::musicOnOff);
}

HM_COMPONENT(pressSpeaker);

}  // namespace hm
