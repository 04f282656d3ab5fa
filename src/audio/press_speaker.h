#pragma once
// The menu's speaker: tapping it switches the music on the music holder on or off,
// shows the matching picture on the speaker and keeps the choice ("musicStatus").
#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "platform/core/scene_object.h"

namespace hm {

struct pressSpeaker : Component {
  static constexpr const char* kSpeakerTag = "speaker";
  static constexpr float kTapReach = 100;  // how far the tap ray reaches

  Ref<SceneObject> musicHolder;  // carries turnOnOffMusic
  Ref<Texture> TextureOn, TextureOff;
  bool musicOnOff = true;

  void start() override;
  void update() override;
  static void describe(Describe<pressSpeaker>& d);

 private:
  void switchMusic(bool on);
  bool tapHitsSpeaker(Vec2 pixel);
};

}  // namespace hm
