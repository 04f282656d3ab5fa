// The menu speaker: restoring the stored choice on its first frame, and taps that
// switch the music, the picture and the stored choice only when they hit it.
#include <gtest/gtest.h>

#include "audio/music_switch.h"
#include "audio/press_speaker.h"
#include "platform/physics/colliders.h"
#include "platform/base/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "shell/vocabulary.h"
#include "sound_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// A camera at the origin looking along +Z, the speaker box `distance` ahead of it
// (seen at the screen centre), and the music holder.
struct SpeakerRoom {
  TestWorld w;
  SceneObject& music;
  SceneObject& speaker;
  Texture on{2, 2, {0, 1, 0, 1}};
  Texture off{2, 2, {1, 0, 0, 1}};
  pressSpeaker* press = nullptr;

  explicit SpeakerRoom(int storedStatus, float distance = 5)
      : music(test::holderObject(w, "Music", &test::makeClip(w, "Theme", 60))), speaker(w.object("Speaker")) {
    if (storedStatus >= 0) w.prefs().setInt(vocab::key::musicStatus, storedStatus);
    w.add<Camera>(w.object(vocab::object::mainCamera));
    w.add<turnOnOffMusic>(music);
    speaker.setActive(false);
    speaker.setPosition({0, 0, distance});
    speaker.setTag(pressSpeaker::kSpeakerTag);
    w.add<BoxCollider>(speaker);
    w.add<MeshRenderer>(speaker);
    press = &w.add<pressSpeaker>(speaker);
    press->musicHolder = &music;
    press->TextureOn = &on;
    press->TextureOff = &off;
    speaker.setActive(true);
    w.step(3);  // first frame, and a physics step so the box is in the world
  }
  bool playing() { return test::sourceOf(music).isPlaying(); }
  Texture* picture() { return speaker.getComponent<MeshRenderer>()->mainTexture.get(); }
  int stored() { return w.prefs().getInt(vocab::key::musicStatus); }
  void tapCentre() {
    w.tap(0, {640, 360});
    w.step();
  }
};

TEST(SpeakerTest, FirstFrameRestoresTheStoredChoice) {
  struct Case {
    int stored;  // -1: nothing stored
    bool playing;
    bool onPicture;
    bool musicOnOff;
  };
  for (Case c : {Case{-1, true, true, true}, Case{0, true, true, true}, Case{1, false, false, false}}) {
    SpeakerRoom room(c.stored);
    EXPECT_EQ(room.playing(), c.playing) << c.stored;
    EXPECT_EQ(room.picture(), c.onPicture ? &room.on : &room.off) << c.stored;
    EXPECT_EQ(room.press->musicOnOff, c.musicOnOff) << c.stored;
  }
  SpeakerRoom odd(7);  // neither on nor off: left as the scene set it
  EXPECT_FALSE(odd.playing());
  EXPECT_EQ(odd.picture(), nullptr);
  EXPECT_TRUE(odd.press->musicOnOff);
}

TEST(SpeakerTest, ATapOnTheSpeakerSwitchesTheMusicAndTheNextStartKeepsIt) {
  SpeakerRoom room(-1);
  room.tapCentre();
  EXPECT_FALSE(room.playing());
  EXPECT_EQ(room.picture(), &room.off);
  EXPECT_EQ(room.stored(), 1);
  EXPECT_FALSE(room.press->musicOnOff);

  room.tapCentre();
  EXPECT_TRUE(room.playing());
  EXPECT_EQ(room.picture(), &room.on);
  EXPECT_EQ(room.stored(), 0);

  room.tapCentre();
  SpeakerRoom nextStart(room.stored());
  EXPECT_FALSE(nextStart.playing());
  EXPECT_EQ(nextStart.picture(), &nextStart.off);
}

TEST(SpeakerTest, TapsThatMissTheSpeakerChangeNothing) {
  SpeakerRoom beside(-1);
  beside.w.tap(0, {40, 40});
  beside.w.step();
  SpeakerRoom tooFar(-1, 150);  // beyond the tap ray's reach
  tooFar.tapCentre();
  SpeakerRoom untagged(-1);
  untagged.speaker.setTag(vocab::tag::untagged);
  untagged.tapCentre();
  for (SpeakerRoom* r : {&beside, &tooFar, &untagged}) {
    EXPECT_TRUE(r->playing());
    EXPECT_FALSE(r->w.prefs().hasKey(vocab::key::musicStatus));
  }
}

}  // namespace
}  // namespace hm
