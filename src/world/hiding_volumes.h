#pragma once
// Places where the player hides from the hunter. While the player stands in one the
// hunter's `playerHiding` is set; it is cleared when he walks out.
//
// The hunter itself clears `playerHiding` when it gives up a search, although the
// player may still be inside. So that a player who stays hidden stays hidden, the
// volume sets the flag again on every physics step he is still inside: the hunter
// walks away, and if its eye catches him there again it searches again instead of
// hunting him as if he stood in the open. The same keeps a player who stands in two
// overlapping volumes hidden when he leaves one of them.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct AIfollow;

// A plain hiding volume (behind a curtain, under a bed).
struct HidingTrigger : Component {
  Ref<SceneObject> monster;  // carries AIfollow

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(Describe<HidingTrigger>& d);
};

// The volume inside a wardrobe. Walking in shows the in-wardrobe door control and
// tells the wardrobe the player is inside; walking out hides the control, and if the
// player left the doors shut the wardrobe opens by itself.
struct gardeTriggerScript : Component {
  Ref<SceneObject> closeGardeDoors;  // carries klickGardeCloseButton; active only while the player is inside
  Ref<SceneObject> monster;          // carries AIfollow
  Ref<SceneObject> triggerHolder;    // the wardrobe: gardeOpenClosed and the clips "gardeOpen", "gardeClosed"

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  static void describe(Describe<gardeTriggerScript>& d);
};

}  // namespace hm
