// Choosing a difficulty in the menu and the play scene's start-up that reads it, the
// level panel's touch handlers and the level choice.
#include <gtest/gtest.h>

#include "enemies/npc_movement.h"
#include "menus/difficulty_buttons.h"
#include "shell/difficulty_carrier.h"
#include "menus/difficulty_level_panel.h"
#include "menus/when_scen_starts.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "player/sensitivity.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Follows a difficulty choice from the menu button into the play scene, then tests the level
// panel's handlers on objects made in code. Pressing a button in "Menu" marks the choice on the
// carrier and leads to "Scene1"; the carrier survives the load, and the play scene's start
// component reads it to set the ghost's rates and the potions. Flow holds that path, and
// openMenu() must come before choose(), which looks for the buttons in the loaded menu. Panel
// serves the later tests, which hold a finger down or call the level choice directly.
const char* kMenu = R"({"objects": [
  {"name": "Carrier", "components": [{"type": "BetweenScenesValues"}]},
  {"name": "MenuSounds", "components": [{"type": "AudioSource"},
    {"type": "soundEffectsMenu", "clickSound": {"synth": "tone", "name": "Click", "seconds": 0.1}}]},
  {"name": "Buttons", "components": [
    {"type": "ClickEasyButton", "difficultyHolder": "Carrier", "difficultyButtons": "Buttons", "ljudHolder": "MenuSounds", "loadingText": "Loading"},
    {"type": "ClickMediumButton", "difficultyHolder": "Carrier", "difficultyButtons": "Buttons", "ljudHolder": "MenuSounds", "loadingText": "Loading"},
    {"type": "ClickHardButton", "difficultyHolder": "Carrier", "difficultyButtons": "Buttons", "ljudHolder": "MenuSounds", "loadingText": "Loading"},
    {"type": "ClickExtremeButton", "difficultyHolder": "Carrier", "difficultyButtons": "Buttons", "ljudHolder": "MenuSounds", "loadingText": "Loading"}]},
  {"name": "Loading", "active": false}
]})";

// The play scene names the carrier; it has none of its own.
const char* kPlay = R"({"objects": [
  {"name": "Main Camera"},
  {"name": "SensitivityHolder", "components": [{"type": "saveSensitivityData"}]},
  {"name": "Ghost", "active": false, "components": [{"type": "NPCMovement", "killTime": 1, "killTimeLong": 2}]},
  {"name": "Sounds", "components": [{"type": "AudioSource"},
    {"type": "playSoundEffects", "doorSoundStart": {"synth": "creak", "name": "StartDoor", "seconds": 0.5}}]},
  {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
  {"name": "Fuses"},
  {"name": "P11"}, {"name": "P21"}, {"name": "P31"},
  {"name": "P12"}, {"name": "P22"}, {"name": "P32"},
  {"name": "P13"}, {"name": "P23"}, {"name": "P33"},
  {"name": "Start", "components": [{"type": "WhenScenStarts", "difficultyHolder": "Carrier",
    "savedValue": "SensitivityHolder", "hollowmay": "Ghost", "fadeBlack": "Fade",
    "soundEffectsHolder": "Sounds", "PropparSkopet": "Fuses",
    "potion1_1": "P11", "potion2_1": "P21", "potion3_1": "P31",
    "potion1_2": "P12", "potion2_2": "P22", "potion3_2": "P32",
    "potion1_3": "P13", "potion2_3": "P23", "potion3_3": "P33"}]}
]})";

// Registers both scenes but loads neither, so a test can still put another "Scene1" in place
// before the choice is made.
struct Flow {
  TestWorld w;
  Flow() {
    w.engine().scenes().addSource("Menu", kMenu);
    w.engine().scenes().addSource("Scene1", kPlay);
  }
  // Loads at once and runs one frame for start-up. Each call also brings in a new carrier beside
  // those that survived earlier loads. A failed ASSERT leaves only this helper, and the calling
  // test goes on.
  void openMenu() {
    ASSERT_TRUE(w.engine().scenes().loadNow("Menu"));
    w.step();
  }
  // Presses one of the menu's difficulty buttons; the play scene loads at the frame's end.
  void choose(const char* op) {
    SceneObject* buttons = w.engine().findAny("Buttons");
    bool called = false;
    // All four button components sit on one object, so the operation is offered to each in turn.
    // The || stops at the first that accepts it, so a press is made once.
    for (auto& c : buttons->components()) called = called || c->callOperation(op);
    ASSERT_TRUE(called) << op;
    w.step();
    ASSERT_EQ(w.engine().scenes().activeName(), "Scene1");
    // The step before carried out the load; this one gives the play scene's components their first
    // frame.
    w.step();
  }
  NPCMovement& ghost() { return *w.engine().findAny("Ghost")->getComponent<NPCMovement>(); }
  // A potion taken away is switched off, not destroyed, and findAny still returns it, so the count
  // goes by activeSelf().
  int potionsLeft() {
    int n = 0;
    for (const char* p : {"P11", "P21", "P31", "P12", "P22", "P32", "P13", "P23", "P33"})
      n += w.engine().findAny(p)->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST(DifficultyChoiceTest, EachDifficultySetsDrainRatesPotionsAndItsLine) {
  struct Case {
    const char* op;
    float killTime, killTimeLong;
    int potions;
    const char* line;
  };
  // Each harder level leaves three potions fewer: 9, 6, 3, 0. The scene file sets the rates to 1
  // and 2, values found in no row, so a match proves that the start-up wrote them.
  const Case cases[] = {{"clickEasy", 10, 5, 9, "EASY"},
                        {"clickMedium", 20, 10, 6, "MEDIUM"},
                        {"clickHard", 40, 20, 3, "HARD"},
                        {"clickExtreme", 70, 40, 0, "EXTREME"}};
  for (const Case& c : cases) {
    // A new world for each row, so no carrier or log line from the previous choice is left over.
    Flow f;
    f.openMenu();
    f.choose(c.op);
    EXPECT_EQ(f.ghost().killTime, c.killTime) << c.op;
    EXPECT_EQ(f.ghost().killTimeLong, c.killTimeLong) << c.op;
    EXPECT_EQ(f.potionsLeft(), c.potions) << c.op;
    EXPECT_EQ(f.w.loggedCount(c.line), 1) << c.op;
    // The cabinet object starts active in the scene, so the start-up must have hidden it.
    EXPECT_FALSE(f.w.engine().findAny("Fuses")->activeSelf()) << c.op;
    EXPECT_EQ(f.w.engine().module<AudioModule>()->startedCount("StartDoor"), 1) << c.op;
    // The click is started in the menu and counted after the load, so the audio module's counts
    // have to outlast the scene change.
    EXPECT_EQ(f.w.engine().module<AudioModule>()->startedCount("Click"), 1) << c.op;
  }
}

TEST(DifficultyChoiceTest, ALevelWithoutPotionsOrFuseCabinetStartsAtEveryDifficulty) {
  // Medium is the mildest choice that removes potions and extreme removes them all, so both reach
  // for references that are unset here.
  for (const char* op : {"clickMedium", "clickExtreme"}) {
    SCOPED_TRACE(op);
    Flow f;
    // Takes the place of the "Scene1" registered by Flow. The start component names no potions and
    // no fuse cabinet, so those references stay empty.
    f.w.engine().scenes().addSource("Scene1", R"({"objects": [
      {"name": "Main Camera"},
      {"name": "SensitivityHolder", "components": [{"type": "saveSensitivityData"}]},
      {"name": "Ghost", "active": false, "components": [{"type": "NPCMovement"}]},
      {"name": "Sounds", "components": [{"type": "AudioSource"},
        {"type": "playSoundEffects", "doorSoundStart": {"synth": "creak", "name": "StartDoor", "seconds": 0.5}}]},
      {"name": "Fade", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]},
      {"name": "Start", "components": [{"type": "WhenScenStarts", "difficultyHolder": "Carrier",
        "savedValue": "SensitivityHolder", "hollowmay": "Ghost", "fadeBlack": "Fade", "soundEffectsHolder": "Sounds"}]}
    ]})");
    f.openMenu();
    f.choose(op);
    EXPECT_TRUE(f.w.logged(std::string(op) == "clickMedium" ? "MEDIUM" : "EXTREME"));
    // Comparing with an empty list instead of testing empty() prints the offending lines on
    // failure.
    EXPECT_EQ(f.w.problemLines(), std::vector<std::string>{});
  }
}

TEST(DifficultyChoiceTest, NoChoiceKeepsTheScenesValuesAndAllPotions) {
  Flow f;
  f.openMenu();
  // Goes past the buttons: the carrier is there, but no difficulty has been chosen on it.
  ASSERT_TRUE(f.w.engine().scenes().loadNow("Scene1"));
  f.w.step();
  // 1 and 2 are the values written in the scene file, so the start-up must leave the rates alone.
  EXPECT_EQ(f.ghost().killTime, 1);
  EXPECT_EQ(f.ghost().killTimeLong, 2);
  EXPECT_EQ(f.potionsLeft(), 9);
  for (const char* line : {"EASY", "MEDIUM", "HARD", "EXTREME"}) EXPECT_FALSE(f.w.logged(line));
}

// Each menu load adds a surviving carrier; the later choice must reach the next run.
TEST(DifficultyChoiceTest, HardAfterEasyWithoutRestartingUsesHard) {
  Flow f;
  f.openMenu();
  f.choose("clickEasy");
  EXPECT_EQ(f.ghost().killTime, 10);
  // The second menu load adds a second carrier while the first still holds the easy choice.
  f.openMenu();
  f.choose("clickHard");
  EXPECT_EQ(f.ghost().killTime, 40);
  EXPECT_EQ(f.ghost().killTimeLong, 20);
  EXPECT_EQ(f.potionsLeft(), 3);
  EXPECT_TRUE(f.w.logged("HARD"));
  int carriers = 0;
  BetweenScenesValues* read = nullptr;
  // Relies on objects() listing older objects first, so the first match is the older carrier.
  for (auto& o : f.w.engine().objects())
    if (auto* b = o->getComponent<BetweenScenesValues>()) {
      ++carriers;
      if (!read) read = b;  // the oldest: the one a play scene's name reaches
    }
  // One for each openMenu() call; the play scene has none of its own.
  EXPECT_EQ(carriers, 2);
  ASSERT_NE(read, nullptr);
  // It is not enough to set hard on the old carrier: the earlier easy choice must be cleared as
  // well, or two difficulties would be marked at once.
  EXPECT_FALSE(read->difficultyEasy);
  EXPECT_FALSE(read->difficultyMedium);
  EXPECT_TRUE(read->difficultyHard);
  EXPECT_FALSE(read->difficultyExtreme);
}

TEST(DifficultyStartUpTest, SavedSensitivityIsHandedOverAndTheViewFadesInOnScaledTime) {
  struct Case {
    int stored;
    float value;
    bool line;
  };
  // A stored 0 stands for no saved value: the key is not written, the slider is expected at 150
  // and the "Get save" line must be missing.
  for (const Case& c : {Case{180, 180, true}, Case{0, 150, false}}) {
    Flow f;
    if (c.stored) f.w.prefs().setInt("SensSlideData", c.stored);
    f.openMenu();
    ASSERT_TRUE(f.w.engine().scenes().loadNow("Scene1"));
    f.w.step();
    auto* holder = f.w.engine().findAny("SensitivityHolder")->getComponent<saveSensitivityData>();
    EXPECT_EQ(holder->sliderValue, c.value);
    EXPECT_EQ(f.w.logged("Get save"), c.line);
    Image* fade = f.w.engine().findAny("Fade")->getComponent<Image>();
    f.w.stepSeconds(2);
    // Half the black is gone after 2 s, so the whole fade takes about 4 s.
    EXPECT_NEAR(fade->color.a, 0.5f, 0.02f);
    f.w.engine().time().setTimeScale(0);
    // Three seconds would be enough to finish the fade if it ran on unscaled time.
    f.w.stepSeconds(3);
    EXPECT_NEAR(fade->color.a, 0.5f, 0.02f);
    f.w.engine().time().setTimeScale(1);
    f.w.stepSeconds(2.1);
    // 2 s and 2.1 s of running time pass the end of the fade; the exact 0 shows that alpha stops
    // there and does not go negative.
    EXPECT_EQ(fade->color.a, 0);
  }
}

// Members are initialised in the order they are declared, so the world comes first, then the scene
// load, then the objects. Moving banked below the objects would let the load remove them and leave
// the references dangling.
struct Panel {
  TestWorld w;
  // Loaded first: a scene load removes the objects made in code before it.
  bool banked = w.loadScene("Sounds", R"({"objects": [{"name": "Bank", "components": [{"type": "AudioSource"},
      {"type": "soundEffectsMenu", "clickSound": {"synth": "tone", "name": "Click", "seconds": 0.1}}]}]})");
  SceneObject& diff = w.object("DifficultyMenu");
  SceneObject& levels = w.object("LevelMenu");
  SceneObject& sounds = w.object("MenuSounds");
  SceneObject& what = w.object("WhatLevel");
  WhatLevelIsVald& level = what.addComponent<WhatLevelIsVald>();
};

TEST(DifficultyPanelTest, TouchHandlersSwitchPanelsOnEveryTouchOfEveryFrame) {
  Panel p;
  ASSERT_TRUE(p.banked);
  SceneObject& bank = *p.w.engine().findAny("Bank");
  SceneObject& h = p.w.object("Handlers");
  auto& go = h.addComponent<StartDifficultyMenu>();
  go.difficultyMenu = &p.diff;
  go.levelMenu = &p.levels;
  go.whatLevel = &p.what;
  p.diff.setActive(false);
  // Hotel is marked beforehand so the checks can see the handler replace an earlier choice with
  // warehouse, not just add to it.
  p.level.hotel = true;
  p.w.step();
  EXPECT_FALSE(p.diff.activeSelf());  // no touch, nothing
  // press() keeps the finger down, unlike tap(); the rest of the test depends on this one touch
  // still being held.
  p.w.press(0, {100, 100});
  p.w.step();
  EXPECT_TRUE(p.diff.activeSelf());
  EXPECT_FALSE(p.levels.activeSelf());
  EXPECT_TRUE(p.level.warehouse);
  EXPECT_FALSE(p.level.hotel);
  // Switched off because the finger is still down: it would go on opening the difficulty panel
  // while the back button closes it.
  go.setEnabled(false);

  SceneObject& backObj = p.w.object("Back");
  auto& back = backObj.addComponent<ClickBackButton3>();
  back.difficultyMenu = &p.diff;
  back.levelsMenu = &p.levels;
  back.ljudHolder = &bank;
  p.w.step(3);  // the finger is still down
  EXPECT_FALSE(p.diff.activeSelf());
  EXPECT_TRUE(p.levels.activeSelf());
  // The handler acts in every frame with a touch, not just the first: three frames give three
  // clicks.
  EXPECT_EQ(p.w.engine().module<AudioModule>()->startedCount("Click"), 3);
  backObj.setActive(false);
  // The finger is still down, but an inactive object gets no frames, so the count stays at 3.
  p.w.step(2);
  EXPECT_EQ(p.w.engine().module<AudioModule>()->startedCount("Click"), 3);
}

TEST(DifficultyPanelTest, LevelChoiceLoadsTheFirstFlaggedLevelAfterTwoSeconds) {
  struct Case {
    bool warehouse, hotel, yard, swamp;
    const char* scene;  // null: nothing
  };
  // When several are marked, the order warehouse, hotel, yard, swamp decides: hotel with yard
  // gives "Hotel", and yard with swamp gives "Farm".
  const Case cases[] = {{false, true, true, false, "Hotel"}, {true, true, true, true, "Warehouse"},
                        {false, false, true, true, "Farm"},  {false, false, false, true, "Forest"},
                        {false, false, false, false, nullptr}};
  for (const Case& c : cases) {
    Panel p;
    for (const char* s : {"Warehouse", "Hotel", "Farm", "Forest"}) p.w.engine().scenes().addSource(s, R"({"objects": []})");
    p.level.warehouse = c.warehouse;
    p.level.hotel = c.hotel;
    p.level.yard = c.yard;
    p.level.swamp = c.swamp;
    ASSERT_TRUE(p.level.callOperation("play"));
    // Matters most in the last two rows: with only swamp marked, "Forest" must load although the
    // mark is now gone, and with nothing marked, setting swamp now must load nothing.
    p.level.swamp = !c.swamp;  // a change during the wait does not count
    // 1.9 s and then 2.1 s in total bracket the two-second wait.
    p.w.stepSeconds(1.9);
    EXPECT_TRUE(p.w.requestedScenes().empty());
    p.w.stepSeconds(0.2);
    if (c.scene) {
      // Exactly one request, even in the row where all four levels are marked.
      ASSERT_EQ(p.w.requestedScenes().size(), 1u) << c.scene;
      EXPECT_EQ(p.w.requestedScenes()[0], c.scene);
    } else {
      EXPECT_TRUE(p.w.requestedScenes().empty());
    }
  }
}

TEST(DifficultyPanelTest, SceneButtonsLoadTheirSceneOnAnyTouch) {
  Panel p;
  p.w.engine().scenes().addSource("Scen1", R"({"objects": []})");
  p.w.engine().scenes().addSource("Scen2", R"({"objects": []})");
  p.w.object("One").addComponent<Scen1Button>();
  p.w.step();
  // The idle frame shows that the button loads nothing by itself.
  EXPECT_TRUE(p.w.requestedScenes().empty());
  p.w.tap(0, {10, 10});
  // Stops the test before an empty list is indexed; only the first request is compared, so further
  // ones do not matter.
  ASSERT_FALSE(p.w.requestedScenes().empty());
  EXPECT_EQ(p.w.requestedScenes()[0], "Scen1");
}

}  // namespace
}  // namespace hm
