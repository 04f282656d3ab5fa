#pragma once
// Buttons that open the outside pages of the build settings: the maker's web page,
// the maker's developer page in the store, and the game's store page.
#include <vector>
#include "platform/core/component.h"

namespace hm {

struct clickMoreInfo : Component {
  void openHemsida();  // the maker's web page
  static void describe(Describe<clickMoreInfo>& d);
};

struct MoreGamesLink : Component {
  void clickMoreGames();  // the maker's developer page in the store
  static void describe(Describe<MoreGamesLink>& d);
};

// Any touch while the object is active opens the game's store page, once per touch
// (a finger held down does not open it again every frame).
struct NewGameLink : Component {
  void update() override;
  void onDisable() override { fingersDown_.clear(); }
  static void describe(Describe<NewGameLink>&) {}

 private:
  std::vector<int> fingersDown_;  // fingers already handled, still on the screen
};

}  // namespace hm
