#pragma once
// The end of the crawling ghost's attack, called by the crawl volume: she is on the
// player, his movement and touch area are taken for 4 s, the screen flashes black for
// the last 0.2 s, then he gets them back and the roaming ghost returns. When the
// player has died meanwhile his death has the controls: nothing is given back.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

class AudioClip;

struct HollowmayCrawlAttackEnd : Component {
  static constexpr float kAttackFor = 3.8f;
  static constexpr float kBlackFor = 0.2f;
  Ref<SceneObject> hollowmayCrawlAttack, blackScreen, hollowmayCrawlFace, hollowmay;
  Ref<SceneObject> stopMovement;  // the player: FPSControllerNEW (and PlayerHealth, if he has one)
  Ref<SceneObject> touchArea;
  Ref<AudioClip> crawlSound;

  void crawlEnd();
  static void describe(Describe<HollowmayCrawlAttackEnd>& d);

 private:
  Sequence attack();
  bool playerDied() const;
};

}  // namespace hm
