#pragma once
// The automatic player: plays a whole run as a person would, through touches only.
// At the menu it answers the consent panel, taps PLAY, the chosen level and its
// difficulty (and the school's tap-to-start screen); in the level it skips an intro
// with a tap on its skip control (or, asked to, watches it to its end) and plays the
// chain (see house_player.h); after the ending, or after
// dying, it waits through the black screens and the interstitial until the menu is
// back, then ends the run with one line:
//
//   outcome=<stair|photo|door|family|death|timeout> time=<scaled seconds> health=<left> items=<taken>
//
// "photo": in a level without the stair ending (the school) the photo ends the run.
// "door" and "family": the farmhouse's two endings (see farm_player.h); which one it
// goes for is an option.
//
// On a tour (see tour.h) it walks into the level's trigger volumes instead, loads
// the level again from the menu when some are left for a fresh load, and ends the
// run with the tour's report; its exit code says whether every volume fired.
//
// It reads the scene to decide and never changes it. It keeps no state outside
// itself and draws no random numbers, so a run depends only on the game's own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "platform/run/input_driver.h"
#include "autoplay/farm_player.h"
#include "autoplay/fingers.h"
#include "autoplay/house_player.h"
#include "autoplay/rig.h"
#include "autoplay/tour.h"

namespace hm::autoplay {

class AutoplayDriver : public InputDriver {
 public:
  static constexpr int kMenuTapGap = 20;  // frames between taps on the menu

  explicit AutoplayDriver(AutoplayOptions options);

  RawInput next(const Engine& engine, std::int64_t frame) override;
  bool finished() const override { return done_; }
  std::string lastLine() const override { return line_; }
  int exitCode() const override { return exitCode_; }

  // Lines about what it decides, for watching it (none by default).
  void setTrace(std::function<void(const std::string&)> trace);

 private:
  enum class Stage { Menu, House, Leaving, Quitting };

  void sceneChanged(const Engine& engine);
  void menu(const Engine& engine);
  void house(const Engine& engine);
  void leaving(const Engine& engine);
  void quitting(const Engine& engine);
  bool tapInterstitial(const Engine& engine);
  // Taps the button labelled or named `word` when a touch can reach it.
  bool tapButton(const Engine& engine, const std::string& word);
  bool introRuns(const Engine& engine);
  // The farmhouse's endings: which one has been reached, and the paper's tap.
  void farmFrame(const Engine& engine);
  void finish(const Engine& engine, const char* outcome);
  bool tourHere(const Engine& engine);
  void playAgain(const Engine& engine);
  void note(const Engine& engine, const std::string& line) const;

  AutoplayOptions options_;
  Fingers fingers_;
  Stage stage_ = Stage::Menu;
  std::string scene_;
  int sceneIndex_ = -2;
  std::int64_t sceneFrames_ = 0;
  std::int64_t lastMenuTap_ = -1000;
  bool chose_ = false;   // the difficulty was tapped
  bool played_ = false;  // a play scene was reached
  bool died_ = false;
  bool stair_ = false;
  bool photo_ = false;  // the school photo taken where it ends the level
  const char* farmEnd_ = nullptr;  // "door" or "family" once the farmhouse's ending runs
  bool familyFound_ = false;       // the family ending places him: tap the paper when it lets him
  bool farmLooked_ = false;        // the play scene was looked at for the farmhouse's parts
  std::optional<FarmEndings> farm_;
  float health_ = 100;
  int struck_ = 0;  // blows taken
  Rig rig_;
  HousePlayer house_;
  std::unique_ptr<Tour> tour_;
  bool tourEnding_ = false;  // the tour was told that the level ends
  double idleSince_ = -1;  // the player has had nothing to do since (scaled time)
  bool done_ = false;
  int exitCode_ = 0;
  std::string line_;
  std::function<void(const std::string&)> trace_;
};

}  // namespace hm::autoplay
