// The panel menu: its buttons switching panels with a click, the help panel closing
// with its clip once however long the finger stays, the quit handler, the menu
// button sounds, the level picture, and the menu camera clips shipped in content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/effect_banks.h"
#include "audio/sound_kit.h"
#include "menus/menu_button_sounds.h"
#include "menus/menu_change_texture.h"
#include "menus/menu_panels.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_player.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// The menu's click holder and two panels, A shown and B hidden.
struct Panels {
  // The content folder has to be in the options when the world is built, so they come from a
  // static function that needs no finished Panels.
  TestWorld w{withContent()};
  SceneObject& ljud = w.object("LjudHolder");
  SceneObject& a = w.object("PanelA");
  SceneObject& b = w.object("PanelB");

  static EngineOptions withContent() {
    EngineOptions o;
    o.contentDir = HM_CONTENT_DIR;
    return o;
  }
  Panels() {
    // The click clip lives on this one holder. The handlers under test are given the holder, not
    // the clip.
    w.add<soundEffectsMenu>(ljud).clickSound = &test::makeClip(w, "click");
    b.setActive(false);
    w.step();
  }
  // Counts every start since the world was made, including clicks that have finished, so the tests
  // compare running totals.
  int clicks() { return test::audio(w).startedCount("click"); }
};

// Each case gets a fresh Panels, since an action leaves A hidden and B shown, the reverse of what
// the next case needs.
TEST(MenuPanelsTest, ButtonActionsClickThenSwapTheirPanels) {
  // Each action, given PanelA (shown) as the panel it hides and PanelB (hidden) as the
  // one it shows.
  struct Case {
    const char* name;
    // Adds the handler to a new object, wires its fields and calls the action directly, with no
    // touch and no step in between. The click and the swap must therefore both happen inside the
    // call.
    std::function<void(Panels&)> press;
  };
  const std::vector<Case> cases = {
      {"clickPlay", [](Panels& p) {
         auto& c = p.w.add<ClickPlayButton>(p.w.object("Play"));
         c.Menu = &p.a, c.difficultyMenu = &p.b, c.ljudHolder = &p.ljud;
         c.clickPlay();
       }},
      {"clickBack", [](Panels& p) {
         auto& c = p.w.add<ClickBackButton>(p.w.object("Back"));
         c.difficultyMenu = &p.a, c.Menu = &p.b, c.ljudHolder = &p.ljud;
         c.clickBack();
       }},
      {"clickHelp", [](Panels& p) {
         auto& c = p.w.add<ClickHelpButton>(p.w.object("Help"));
         c.menuButtons = &p.a, c.helpMenu = &p.b, c.ljudHolder = &p.ljud;
         c.clickHelp();
       }},
      {"closeHelp", [](Panels& p) {
         auto& c = p.w.add<ClickOkButton>(p.w.object("Ok"));
         c.helpsceneMenu = &p.a, c.MenuButtons = &p.b, c.ljudHolder = &p.ljud;
         c.closeHelp();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panels p;
    c.press(p);
    EXPECT_EQ(p.clicks(), 1);
    EXPECT_FALSE(p.a.activeSelf());
    EXPECT_TRUE(p.b.activeSelf());
  }
}

// The help panel carries its own handler and the shipped "HelpMenuAnimDown" clip.
struct HelpPanel : Panels {
  SceneObject& help = w.object("HelpMenu");
  ClickOkHelpMenu* closer = nullptr;
  Animation* anim = nullptr;

  HelpPanel() {
    auto& rect = w.add<UiRect>(help);
    rect.anchoredPosition = {0, 0};
    anim = &w.add<Animation>(help);
    // Otherwise the panel could slide away on its own, before any finger touches it.
    anim->playAutomatically = false;
    std::string error;
    AnimationClip* clip = w.engine().assets().load<AnimationClip>("clips/menu_help_down.json", error);
    // A fatal assertion can't be used in a constructor, so a failed load is recorded here and the
    // setup goes on.
    EXPECT_NE(clip, nullptr) << error;
    anim->clips.push_back(clip);
    closer = &w.add<ClickOkHelpMenu>(help);
    closer->helpMenu = &help;
    closer->MenuButtons = &a;
    closer->ljudHolder = &ljud;
    // The menu buttons are hidden while help is open, so the test can see the closing bring them
    // back.
    a.setActive(false);
    w.step();
  }
};

// The finger goes down once and is not lifted until the panel has closed, so a handler that
// reacted to every frame of touch would click many times.
TEST(MenuPanelsTest, AHeldFingerClosesTheHelpPanelOnceWithItsClip) {
  HelpPanel p;
  p.w.press(0, {100, 100});
  p.w.step();
  EXPECT_TRUE(p.closer->hasClicked);
  EXPECT_TRUE(p.anim->isPlaying("HelpMenuAnimDown"));
  p.w.stepSeconds(0.5);
  EXPECT_EQ(p.clicks(), 1);
  EXPECT_LT(p.help.getComponent<UiRect>()->anchoredPosition.y, -100);  // sliding down
  EXPECT_TRUE(p.help.activeSelf());

  // With the earlier half second this makes 1.05 s, past the end of the slide, when the panel
  // hides itself.
  p.w.stepSeconds(0.55);
  EXPECT_FALSE(p.help.activeSelf());
  EXPECT_TRUE(p.a.activeSelf());
  // The flag blocks repeats during the slide and has to be cleared at its end, or the panel could
  // not be closed a second time.
  EXPECT_FALSE(p.closer->hasClicked);
  // The finger is still down here, but the hidden panel no longer reacts to it.
  p.w.stepSeconds(1);
  EXPECT_EQ(p.clicks(), 1);

  // Shown again, the panel closes again.
  p.w.release(0);
  // Lets the lift pass while the panel is still hidden, so only the new tap can close it.
  p.w.step();
  p.help.setActive(true);
  p.w.tap(0, {100, 100});
  EXPECT_EQ(p.clicks(), 2);
}

TEST(MenuPanelsTest, TheHelpBackHandlerRepeatsForEveryFrameAFingerIsDown) {
  Panels p;
  SceneObject& link = p.w.object("Link");
  auto& back = p.w.add<ClickBackButton2>(p.w.object("BackArea"));
  back.helpMenu = &p.a;
  // One object stands in for all three buttons, as they are expected to be shown together.
  back.playButton = back.helpButton = back.quitButton = &p.b;
  back.linkButton = &link;
  back.ljudHolder = &p.ljud;
  link.setActive(false);
  p.w.step(3);
  EXPECT_EQ(p.clicks(), 0);  // no finger, nothing

  p.w.press(0, {10, 10});
  p.w.step(3);
  // One click per frame: three frames with the finger down give three. Unlike the help panel's own
  // handler, this one keeps no flag.
  EXPECT_EQ(p.clicks(), 3);
  EXPECT_FALSE(p.a.activeSelf());
  EXPECT_TRUE(p.b.activeSelf());
  EXPECT_TRUE(link.activeSelf());
  p.w.release(0);
  p.w.step(2);
  EXPECT_EQ(p.clicks(), 4);  // the frame the finger lifted counts too

  // With its object inactive the handler gets no more updates, so a new finger adds nothing to the
  // 4.
  back.object().setActive(false);
  p.w.press(0, {10, 10});
  p.w.step(2);
  EXPECT_EQ(p.clicks(), 4);
}

TEST(MenuPanelsTest, QuitApplicationClicksThenQuitsOnATouch) {
  Panels p;
  p.w.add<QuitApplication>(p.w.object("Quit")).ljudHolder = &p.ljud;
  // Frames without a touch must not quit.
  p.w.step(2);
  EXPECT_FALSE(p.w.engine().quitRequested());
  p.w.tap(0, {10, 10});
  EXPECT_EQ(p.clicks(), 1);
  EXPECT_TRUE(p.w.engine().quitRequested());
}

TEST(MenuPanelsTest, MenuButtonSoundsPlayAtTheirOwnPosition) {
  Panels p;
  SceneObject& o = p.w.object("Sounds");
  o.setPosition({1, 2, 3});
  auto& s = p.w.add<MenuButtonSounds>(o);
  s.buttonLjud = &test::makeClip(p.w, "button");
  s.difficultyLjud = &test::makeClip(p.w, "difficulty");
  s.buttonClick();
  s.difficultyClick();
  const auto& started = test::started(p.w);
  // The entries are indexed below, so the count has to be right first. It also shows that these
  // sounds don't add the menu's click.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].clip, "button");
  EXPECT_EQ(started[1].clip, "difficulty");
  for (const StartedSound& e : started) {
    EXPECT_EQ(e.kind, StartedSound::Kind::AtPoint);
    EXPECT_EQ(e.position, Vec3(1, 2, 3));
  }
}

TEST(MenuPanelsTest, ChangeTextureShowsOnlyLevelsExactlyOneAndTwo) {
  // Declared outside the loop so that the textures outlive every world whose renderer points at
  // them.
  Texture original(1, 1), first(1, 1), second(1, 1);
  struct Case {
    float levelVald;
    const Texture* expected;
  };
  // The level is compared exactly: 1.5 is not rounded to either neighbour, and both 1.5 and 0
  // leave the original picture in place.
  for (const Case& c : {Case{1, &first}, Case{2, &second}, Case{1.5f, &original}, Case{0, &original}}) {
    SCOPED_TRACE(c.levelVald);
    TestWorld w;
    SceneObject& o = w.object("LevelPicture");
    auto& renderer = w.add<MeshRenderer>(o);
    renderer.mainTexture = &original;
    auto& change = w.add<ChangeTexture>(o);
    change.myTexture1 = &first;
    change.myTexture2 = &second;
    change.levelVald = c.levelVald;
    w.step();
    EXPECT_EQ(renderer.mainTexture.get(), c.expected);
  }
}

TEST(MenuPanelsTest, TheMenuCameraClipsShipUnderTheirNames) {
  Panels p;
  const std::vector<std::pair<const char*, const char*>> clips = {
      {"clips/menu_camera.json", "MenuCamera"},
      {"clips/menu_camera_back.json", "MenuCameraBack"},
      {"clips/menu_camera_help.json", "MenuCameraHelp"},
      {"clips/menu_camera_help_back.json", "MenuCameraHelpBack"},
      {"clips/menu_help_down.json", "HelpMenuAnimDown"},
  };
  for (auto& [file, name] : clips) {
    std::string error;
    AnimationClip* clip = p.w.engine().assets().load<AnimationClip>(file, error);
    ASSERT_NE(clip, nullptr) << file << ": " << error;
    // Clips are played by the name stored in them, not by their file, so a renamed clip would
    // break play() even though it loads.
    EXPECT_EQ(clip->name(), name);
  }
  // The way out and the way back meet at the same pose.
  SceneObject& cam = p.w.object("Camera");
  auto& anim = p.w.add<Animation>(cam);
  anim.playAutomatically = false;
  std::string error;
  // The loop above has already proved that each of these loads, so the results are added
  // unchecked.
  for (auto& [file, name] : clips) anim.clips.push_back(p.w.engine().assets().load<AnimationClip>(file, error));
  p.w.step();
  anim.play("MenuCamera");
  p.w.stepSeconds(2);
  const Vec3 playStation = cam.position();
  anim.play("MenuCameraBack");
  p.w.stepSeconds(2);
  const Vec3 mainStation = cam.position();
  // Guards the last check: if the clips moved nothing, the way back would match trivially.
  EXPECT_GT(length(playStation - mainStation), 1);
  anim.play("MenuCameraHelp");
  p.w.stepSeconds(2);
  anim.play("MenuCameraHelpBack");
  p.w.stepSeconds(2);
  // The help trip must end where the play trip ended, within a thousandth of a unit, or the camera
  // would jump between the two.
  EXPECT_LT(length(cam.position() - mainStation), 1e-3f);
}

}  // namespace
}  // namespace hm
