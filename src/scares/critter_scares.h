#pragma once
// Spiders and cockroaches: the huge spider shows, a spider walks off and dies 3 s
// later, four cockroaches scuttle across the floor and are cleared away 3 s later.
#include <array>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "scares/entry_scare.h"

namespace hm {

class AudioClip;

struct SpiderMomScript : EntryScare {
  Ref<SceneObject> spiderMom;
  static void describe(Describe<SpiderMomScript>& d) { d.field("spiderMom", &SpiderMomScript::spiderMom); }

 protected:
  void entered() override;
};

// On a spider: once `ready` is set (by `destroy`), it logs "DieSpider" 3 s later and
// its object goes. One countdown runs at a time, however long `ready` stays set.
struct DestroySpider : Component {
  static constexpr float kDieAfter = 3;
  static constexpr const char* kLogLine = "DieSpider";
  bool ready = false;
  void destroy() { ready = true; }
  void update() override;
  static void describe(Describe<DestroySpider>& d);

 private:
  Sequence die();
  SequenceId dying_ = 0;
};

// The player walks in: the spider `spiderAnim` (carrying DestroySpider) walks off and
// dies, `spiderAnim2` walks; the trigger goes.
struct SpiderRunAway : EntryScare {
  static constexpr const char* kClip = "SpiderWalk2";
  static constexpr const char* kClip2 = "walk";
  Ref<SceneObject> spiderAnim, spiderAnim2;
  static void describe(Describe<SpiderRunAway>& d);

 protected:
  void entered() override;
};

// The player walks in: `destroyHolder` shows (its KAckerlackorDestroy clears the
// cockroaches away 3 s later), the scuttle sounds, each cockroach runs its own clip,
// and `trigger2` and `trigger1` go. It runs once, also when neither trigger is its
// own object.
struct KackerlackaTrigger : EntryScare {
  static constexpr std::array<const char*, 4> kClips = {"KackerlackaAnim", "KackerlackaAnim2", "KackerlackaAnim3",
                                                        "KackerlackaAnim4"};
  static constexpr std::array<const char*, 4> kFields = {"kackerlacka1", "kackerlacka2", "kackerlacka3",
                                                         "kackerlacka4"};
  Ref<SceneObject> kackerlacka1, kackerlacka2, kackerlacka3, kackerlacka4, destroyHolder;
  Ref<AudioClip> kackerlackaLjud;
  Ref<SceneObject> trigger1, trigger2;
  std::array<Ref<SceneObject>*, 4> cockroaches() { return {&kackerlacka1, &kackerlacka2, &kackerlacka3, &kackerlacka4}; }
  std::array<const Ref<SceneObject>*, 4> cockroaches() const {
    return {&kackerlacka1, &kackerlacka2, &kackerlacka3, &kackerlacka4};
  }
  static void describe(Describe<KackerlackaTrigger>& d);

 protected:
  void entered() override;

 private:
  bool ran_ = false;
};

// From its first frame (when KackerlackaTrigger shows it): 3 s later the four
// cockroaches go, then its own object.
struct KAckerlackorDestroy : Component {
  static constexpr float kClearAfter = 3;
  Ref<SceneObject> Kackerlacka1, Kackerlacka2, Kackerlacka3, Kackerlacka4;
  void start() override { startSequence(clearAway()); }
  static void describe(Describe<KAckerlackorDestroy>& d);

 private:
  Sequence clearAway();
};

}  // namespace hm
