#pragma once
// What the player has collected. Every set is eight strong; a counter that reads
// exactly 8 in some frame raises its notice once (a count that jumps past 8 raises
// nothing). Each operation changes its count by one and nothing else.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class Text;

inline constexpr int kFullSet = 8;

// Fuses, shown as "n / 8"; all eight make the fuse box usable.
struct CountProppar : Component {
  int proppar = 0;
  Ref<Text> propparText;
  bool findAllProppar = false;
  Ref<SceneObject> allaPropparSkylt;

  void update() override;
  void countUpProppar() { ++proppar; }
  static void describe(Describe<CountProppar>& d);
};

// Keys for locked doors, shown as the bare number.
struct CountKeys : Component {
  int keys = 0;
  Ref<Text> keyText;

  void update() override;
  void countUpkeys() { ++keys; }
  void countDownkeys() { --keys; }
  static void describe(Describe<CountKeys>& d);
};

// Keys walked into; neither shown nor read.
struct CountKey : Component {
  int keys = 0;

  void countUpKey() { ++keys; }
  void countDownKey() { --keys; }
  static void describe(Describe<CountKey>& d);
};

// Book pages; all eight open the exit door. The scene binds countUpBookPages.
struct countBookPages : Component {
  int bookPages = 0;
  bool allPagesFound = false;
  Ref<SceneObject> NowHeadToExitDoorSkylt;

  void update() override;
  void countUpBookPages() { ++bookPages; }
  static void describe(Describe<countBookPages>& d);
};

// Books, shown as "n / 8"; the notice for all eight slides away by itself. The scene
// binds countUpBooks.
struct CountBooks : Component {
  int books = 0;
  Ref<Text> bookText;
  bool findAllBooks = false;
  Ref<SceneObject> allaBooksSkylt;  // carries TextInactivate

  void update() override;
  void countUpBooks() { ++books; }
  static void describe(Describe<CountBooks>& d);
};

}  // namespace hm
