// What the scene checker looks for in the house's scare props:
// - a prop that reacts to entries stands on a trigger collider, or no entry ever
//   reaches it, and the scene has an object with the tag that fires it;
// - every sound holder carries the bank called on it, the spider that walks off
//   carries DestroySpider, the music holders carry their fading components;
// - every figure has the clips played on it (and the baby's bed the jumps it
//   watches for); a prop that draws on its own renderer has one, the laughing baby
//   has an audio source with its laughter that waits to be started;
// - the cockroaches' remover is hidden at the start, or it clears them away before
//   they ever run;
// - the head on the floor can be tapped: a main camera and something tagged "Head".
#include "audio/effect_banks.h"
#include "audio/fading_music.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "scares/critter_scares.h"
#include "scares/figure_scares.h"
#include "scares/screen_scares.h"
#include "scares/sound_scares.h"
#include "shell/scene_check_kit.h"

namespace hm {

namespace {

using checks::carries;
using checks::forEach;
using checks::hasClip;
using checks::where;

void needClip(const Component& c, const Ref<SceneObject>& holder, const char* field, const char* clip,
              const SceneReport& report) {
  hasClip(c, holder.get(), field, clip, report);
}

template <class T>
void ownHas(const Component& c, const SceneReport& report) {
  if (!c.object().getComponent<T>())
    report(cat(c.typeName(), " on \"", c.object().path(), "\": its object has no ", componentType<T>().name));
}

void checkVolume(const EntryScare& scare, const SceneReport& report) {
  for (const Collider* c : scare.object().getComponents<Collider>())
    if (c->isTrigger) return;
  report(cat(scare.typeName(), " on \"", scare.object().path(),
             "\": its object has no trigger collider, so no entry reaches it"));
}

void checkProps(Engine& e, const SceneReport& report) {
  forEach<EntryScare>(e, [&](const EntryScare& s) { checkVolume(s, report); });

  forEach<DatorTriggerScript>(e, [&](const DatorTriggerScript& c) {
    carries<PlaySounds>(c, c.soundHolder, "soundHolder", report);
    ownHas<MeshRenderer>(c, report);
  });
  forEach<FaceScareTrigger>(e, [&](const FaceScareTrigger& c) { carries<PlaySounds>(c, c.soundHolder, "soundHolder", report); });
  forEach<HeadTavlaTrigger>(e, [&](const HeadTavlaTrigger& c) {
    carries<PlaySounds>(c, c.soundHolder, "soundHolder", report);
    needClip(c, c.animationHolder, "animationHolder", c.kClip, report);
  });
  forEach<SoundTriggerScream>(e, [&](const SoundTriggerScream& c) {
    carries<PlaySounds>(c, c.soundHolder, "soundHolder", report);
  });
  forEach<SpiderRunAway>(e, [&](const SpiderRunAway& c) {
    carries<DestroySpider>(c, c.spiderAnim, "spiderAnim", report);
    needClip(c, c.spiderAnim, "spiderAnim", c.kClip, report);
    needClip(c, c.spiderAnim2, "spiderAnim2", c.kClip2, report);
  });
  forEach<KackerlackaTrigger>(e, [&](const KackerlackaTrigger& c) {
    for (std::size_t i = 0; i < c.kClips.size(); ++i) needClip(c, *c.cockroaches()[i], c.kFields[i], c.kClips[i], report);
    const SceneObject* holder = c.destroyHolder.get();
    if (holder && holder->getComponentInChildren<KAckerlackorDestroy>(true) && holder->activeInHierarchy())
      report(cat(where(c, "destroyHolder"), "names \"", holder->path(),
                 "\", which is active from the start: its KAckerlackorDestroy clears the cockroaches away before "
                 "they run"));
  });
  forEach<DeactivateBabyTrigger>(e, [&](const DeactivateBabyTrigger& c) {
    carries<PlayBackgroundSound>(c, c.followMusic, "followMusic", report);
    carries<MusicFade>(c, c.musicHolder, "musicHolder", report);
  });
  forEach<GirlSee>(e, [&](const GirlSee& c) { needClip(c, c.animationHolder, "animationHolder", c.kClip, report); });
  forEach<PlayGirlHangRope>(e, [&](const PlayGirlHangRope& c) {
    hasClip(c, &c.object(), "own object", c.kClip, report);
  });
  forEach<DestroyBabyBed>(e, [&](const DestroyBabyBed& c) {
    needClip(c, c.babyInBed, "babyInBed", c.kIdle, report);
    for (const char* jump : c.kJumps) needClip(c, c.babyInBed, "babyInBed", jump, report);
  });
  forEach<FadeSchoolPhoto>(e, [&](const FadeSchoolPhoto& c) { ownHas<MeshRenderer>(c, report); });
  forEach<StartLaughingBaby>(e, [&](const StartLaughingBaby& c) {
    const AudioSource* source = c.object().getComponent<AudioSource>();
    if (!source)
      ownHas<AudioSource>(c, report);
    else if (!source->clip)
      report(cat(c.typeName(), " on \"", c.object().path(), "\": its AudioSource has no clip to laugh with"));
    else if (source->playOnAwake)
      report(cat(c.typeName(), " on \"", c.object().path(),
                 "\": its AudioSource plays on awake, so the baby laughs before anything starts it"));
  });
}

}  // namespace

HM_SCENE_CHECK("scare props", checkProps);
HM_SCENE_NEEDS(DatorTriggerScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(FaceScareTrigger, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HeadTavlaTrigger, needTag(vocab::tag::player));
HM_SCENE_NEEDS(SoundTriggerScream, needTag(vocab::tag::player));
HM_SCENE_NEEDS(KnarrIHus, needTag(vocab::tag::player));
HM_SCENE_NEEDS(SpiderMomScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(SpiderRunAway, needTag(vocab::tag::player));
HM_SCENE_NEEDS(KackerlackaTrigger, needTag(vocab::tag::player));
HM_SCENE_NEEDS(DeactivateBabyTrigger, needTag(vocab::tag::player));
HM_SCENE_NEEDS(GirlSee, needTag(GirlSee::kTag));
HM_SCENE_NEEDS(TapHead, needObject(vocab::object::mainCamera), needTag(TapHead::kTag));

}  // namespace hm
