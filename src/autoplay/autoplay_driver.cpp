#include "autoplay/autoplay_driver.h"

#include <cmath>
#include <cstdio>
#include "health/player_health_own.h"
#include "menus/difficulty_level_panel.h"
#include "menus/start_camera_animation.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/run/app.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_rect.h"
#include "player/camera_follow.h"
#include "player/new_joystick.h"
#include "autoplay/angles.h"
#include "autoplay/pilot.h"
#include "autoplay/ui_taps.h"
#include "shell/vocabulary.h"
#include "world/pick_up_object.h"
#include "world/trigger_end_stair.h"

namespace hm::autoplay {

namespace {
constexpr const char* kAccept = "ACCEPT";
constexpr const char* kPlay = "PLAY";
constexpr const char* kHouse = "HouseButton";
constexpr const char* kSchool = "SchoolButton";
constexpr const char* kFarm = "FarmButton";
constexpr std::int64_t kSettleFrames = 10;  // a new scene runs its first frames untouched
bool startScreenShown(const Engine& engine) {
  for (const Scen1Button* b : engine.findComponents<Scen1Button>())
    if (b->isActiveAndEnabled()) return true;
  for (const Scen2Button* b : engine.findComponents<Scen2Button>())
    if (b->isActiveAndEnabled()) return true;
  return false;
}
}  // namespace

AutoplayDriver::AutoplayDriver(AutoplayOptions options) : options_(std::move(options)) {
  if (options_.tour) {
    tour_ = std::make_unique<Tour>();
    house_.setGoalSource(tour_.get());
  }
}

void AutoplayDriver::setTrace(std::function<void(const std::string&)> trace) {
  trace_ = trace;
  house_.setTrace(std::move(trace));
}

void AutoplayDriver::note(const Engine& engine, const std::string& line) const {
  if (!trace_) return;
  char when[32];
  std::snprintf(when, sizeof when, "%.2f ", engine.time().time());
  trace_(when + line);
}

RawInput AutoplayDriver::next(const Engine& engine, std::int64_t) {
  fingers_.beginFrame();
  if (done_) {
    fingers_.liftAll();
    return fingers_.report();
  }
  const SceneManager& scenes = engine.scenes();
  if (scenes.activeIndex() != sceneIndex_ || scenes.activeName() != scene_) sceneChanged(engine);
  ++sceneFrames_;

  const double now = engine.time().time();
  // Scaled time stands still while a panel or an ad is up; a run frozen for good
  // ends on real time too.
  if (now >= options_.timeLimitSeconds || engine.time().unscaledTime() >= options_.timeLimitSeconds * 2 + 120) {
    finish(engine, "timeout");
    return fingers_.report();
  }
  switch (stage_) {
    case Stage::Menu: menu(engine); break;
    case Stage::House: house(engine); break;
    case Stage::Leaving: leaving(engine); break;
    case Stage::Quitting: quitting(engine); break;
  }
  return fingers_.report();
}

void AutoplayDriver::sceneChanged(const Engine& engine) {
  scene_ = engine.scenes().activeName();
  sceneIndex_ = engine.scenes().activeIndex();
  sceneFrames_ = 0;
  fingers_.liftAll();
  rig_ = Rig{};
  farm_.reset();
  farmLooked_ = false;
  note(engine, "scene " + scene_);
  if (tour_ && played_) tour_->levelLeft();
  if (played_ && scene_ == vocab::scene::menu && tour_ && tour_->wantsAnotherLoad()) {
    playAgain(engine);
    return;
  }
  if (played_ && scene_ == vocab::scene::menu) {
    finish(engine, stair_     ? "stair"
                   : photo_   ? "photo"
                   : farmEnd_ ? farmEnd_
                   : (died_ || health_ <= 0) ? "death"
                                             : "timeout");
    return;
  }
  if (stage_ != Stage::Leaving && stage_ != Stage::Quitting) stage_ = Stage::Menu;
}

bool AutoplayDriver::tapInterstitial(const Engine& engine) {
  const SceneObject* ad = engine.find(AdOverlay::kObjectName);
  if (!ad) return false;
  if (engine.time().frameCount() - lastMenuTap_ >= kMenuTapGap && fingers_.canTap()) {
    const Input& in = engine.input();
    fingers_.tap({in.screenWidth() * 0.5f, in.screenHeight() * 0.5f});
    lastMenuTap_ = engine.time().frameCount();
    note(engine, "tap the interstitial");
  }
  return true;
}

void AutoplayDriver::menu(const Engine& engine) {
  if (sceneFrames_ < kSettleFrames) return;
  if (!rig_.valid()) rig_ = findRig(engine);
  if (rig_.valid()) {
    stage_ = Stage::House;
    played_ = true;
    note(engine, "in the house");
    house(engine);
    return;
  }
  if (tapInterstitial(engine)) return;
  if (engine.time().frameCount() - lastMenuTap_ < kMenuTapGap || !fingers_.canTap()) return;
  if (chose_ && engine.scenes().hasPending()) return;
  // A level's tap-to-start screen: a touch anywhere starts the level.
  if (startScreenShown(engine)) {
    const Input& in = engine.input();
    fingers_.tap({in.screenWidth() * 0.5f, in.screenHeight() * 0.5f});
    lastMenuTap_ = engine.time().frameCount();
    note(engine, "tap the start screen");
    return;
  }
  // The consent panel covers the rest; PLAY opens the choice of level, the level its
  // difficulties.
  const std::string levelButton = options_.level == vocab::scene::scen1   ? kSchool
                                  : options_.level == vocab::scene::scen2 ? kFarm
                                                                          : kHouse;
  const std::string words[] = {kAccept, options_.difficulty, levelButton, kPlay};
  for (const std::string& word : words) {
    if (!tapButton(engine, word)) continue;
    if (&word == &words[1]) chose_ = true;
    return;
  }
}

bool AutoplayDriver::tapButton(const Engine& engine, const std::string& word) {
  const Button* b = findButton(engine, word);
  if (!b) return false;
  auto at = touchPointOn(engine, b->object());
  if (!at) return false;
  fingers_.tap(*at);
  lastMenuTap_ = engine.time().frameCount();
  note(engine, "tap " + word);
  return true;
}

void AutoplayDriver::house(const Engine& engine) {
  if (!rig_.valid()) rig_ = findRig(engine);
  if (!rig_.valid()) return;
  if (introRuns(engine)) return;
  const float health = rig_.healthLeft();
  if (health < health_ - 15) {  // a blow, not a drain
    ++struck_;
    note(engine, "struck");
  }
  health_ = health;
  if (rig_.dying()) died_ = true;
  if (rig_.stairEnd && rig_.stairEnd->triggerInStairActivated) stair_ = true;
  // Where no stair ending waits, taking the photo is the way out.
  if (!rig_.stairEnd && rig_.pickUp && rig_.pickUp->playerHaveSchoolPhoto && !photo_) {
    photo_ = true;
    house_.settle(engine, rig_);
  }
  if (tour_ && tourHere(engine)) return;
  if (!died_ && !farmEnd_) farmFrame(engine);
  // The level ends before the tour got round (a death, or an ending other than the
  // stairs, which it takes last on purpose): the rest wait for a fresh load.
  if (tour_ && !tourEnding_ && (died_ || photo_ || farmEnd_ || familyFound_)) {
    tourEnding_ = true;
    tour_->levelEnding();
  }
  if (familyFound_ && !died_ && !farmEnd_) return;  // the family ending holds him; farmFrame taps
  if (died_ || stair_ || photo_ || farmEnd_) {
    note(engine, died_    ? "dead; waiting for the menu"
                 : stair_ ? "the stair ending runs; waiting for the menu"
                 : photo_ ? "the photo is taken; waiting for the menu"
                          : std::string("the ") + farmEnd_ + " ending runs; waiting for the menu");
    fingers_.liftAll();
    stage_ = Stage::Leaving;
    return;
  }
  const std::optional<Pose> pose = poseOf(engine, rig_);
  if (!pose) return;
  steer(engine, rig_, house_.frame(engine, rig_, *pose, fingers_.canTap()), fingers_);
}

// While the intro flies, the controls are hidden: tap its skip control once it shows
// (or sit it out when asked to watch).
bool AutoplayDriver::introRuns(const Engine& engine) {
  const StartCameraAnimation* intro = rig_.intro;
  if (!intro || !intro->introRunning()) return false;
  if (options_.watchIntro || !fingers_.canTap()) return true;
  const SceneObject* skip = intro->skipButton.get();
  if (!skip || !skip->activeInHierarchy()) return true;
  // Any touch skips while the control shows (it takes no presses of its own): tap on it.
  const UiRect* rect = skip->getComponent<UiRect>();
  const Input& in = engine.input();
  fingers_.tap(rect ? rect->screenRect().center() : Vec2{in.screenWidth() * 0.5f, in.screenHeight() * 0.5f});
  note(engine, "tap the intro's skip");
  return true;
}

void AutoplayDriver::farmFrame(const Engine& engine) {
  if (!farmLooked_) {
    farmLooked_ = true;
    FarmParts parts = findFarmParts(engine);
    if (parts.valid()) {
      const FarmEnding ending = options_.ending == "family" ? FarmEnding::Family : FarmEnding::Door;
      house_.setPlanner(std::make_unique<FarmPlanner>(ending, parts));
      farm_.emplace(std::move(parts));
      note(engine, std::string("the farmhouse: going for the ") + (ending == FarmEnding::Family ? "family" : "door"));
    }
  }
  if (!farm_) return;
  switch (farm_->observe()) {
    case FarmEndings::Stage::Playing: return;
    case FarmEndings::Stage::DoorOpened:
      house_.settle(engine, rig_);
      farmEnd_ = "door";
      return;
    case FarmEndings::Stage::PaperTaken:
      farmEnd_ = "family";
      return;
    case FarmEndings::Stage::FamilyFound:
      break;
  }
  if (!familyFound_) note(engine, "the secret paper shows; waiting to be placed before the family");
  familyFound_ = true;
  // The ending places and turns him itself; hands off the controls until the paper
  // can be taken, then tap it.
  fingers_.lift(kMoveFinger);
  fingers_.lift(kLookFinger);
  if (!fingers_.canTap()) return;
  if (std::optional<Vec2> at = farm_->paperTap(engine)) {
    fingers_.tap(*at);
    note(engine, "tap the secret paper");
  }
}

// On a tour: watches the volumes, and ends the run once nothing is left to walk into.
bool AutoplayDriver::tourHere(const Engine& engine) {
  tour_->observe(engine, rig_);
  const double now = engine.time().time();
  if (!house_.idle()) idleSince_ = -1;
  else if (idleSince_ < 0) idleSince_ = now;
  constexpr double kIdleSeconds = 50;  // longer than a step is set aside: nothing will come
  if (!tour_->doneHere(idleSince_ >= 0 && now - idleSince_ > kIdleSeconds)) return false;
  if (!tour_->wantsAnotherLoad()) {
    finish(engine, "toured");
    return true;
  }
  // Some are left for a fresh load: out through the pause menu.
  note(engine, "tour: leave the level for a fresh load");
  fingers_.liftAll();
  stage_ = Stage::Quitting;
  return true;
}

// Pause, leave, yes: the level goes and the menu comes back.
void AutoplayDriver::quitting(const Engine& engine) {
  if (tapInterstitial(engine)) return;
  if (engine.time().frameCount() - lastMenuTap_ < kMenuTapGap || !fingers_.canTap()) return;
  for (const char* word : {"LeaveYesButton", "LeaveButton", "OptionButton"})
    if (tapButton(engine, word)) return;
}

void AutoplayDriver::playAgain(const Engine& engine) {
  note(engine, "tour: load the level again");
  tour_->levelLoaded();
  house_.newLevel();
  stage_ = Stage::Menu;
  played_ = chose_ = died_ = stair_ = photo_ = familyFound_ = false;
  farmEnd_ = nullptr;
  tourEnding_ = false;
  health_ = 100;
  idleSince_ = -1;
}

void AutoplayDriver::leaving(const Engine& engine) {
  if (tour_ && rig_.valid()) {
    tour_->observe(engine, rig_);
    // Every volume walked into and watched: no need to sit through the ending.
    if (tour_->doneHere(false)) {
      finish(engine, "toured");
      return;
    }
  }
  fingers_.lift(kMoveFinger);
  fingers_.lift(kLookFinger);
  tapInterstitial(engine);
}

void AutoplayDriver::finish(const Engine& engine, const char* outcome) {
  fingers_.liftAll();
  char buf[160];
  std::snprintf(buf, sizeof buf, "outcome=%s time=%.1f health=%d items=%d", outcome, engine.time().time(),
                static_cast<int>(std::lround(std::max(0.0f, health_))), house_.itemsTaken());
  line_ = buf;
  if (tour_) {
    tour_->levelLeft();
    line_ = tour_->report();
    exitCode_ = tour_->allFired() ? kExitOk : kExitTourIncomplete;
  }
  done_ = true;
  note(engine, "seen " + std::to_string(house_.timesSeen()) + ", hid " + std::to_string(house_.timesHidden()) +
                   ", ran " + std::to_string(house_.timesRun()) +
                   ", struck " + std::to_string(struck_));
  note(engine, line_);
}

}  // namespace hm::autoplay
