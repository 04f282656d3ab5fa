/*
 * Matches the entering collider's tag to a sound and a figure, plays the sound at this holder and
 * destroys the figure. Other tags do nothing.
 */
#include "audio/scream_sound.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace hm {

void ScreamSound::onTriggerEnter(Collider& other) {
  // The tag is read from the entering object, so one trigger serves both figures.
  if (other.object().compareTag(kFemaleTag)) screamAndRemove(femaleLjud, female);
  else if (other.object().compareTag(kCatTag)) screamAndRemove(catLjud, cat);
}

void ScreamSound::screamAndRemove(const Ref<AudioClip>& sound, const Ref<SceneObject>& figure) {
  oneShot(sound);
  // Entered again later: the scream sounds again; the figure is already gone.
  if (figure.raw() && !figure.live()) return;
  engine().destroy(*figure);
}

void ScreamSound::describe(Describe<ScreamSound>& d) {
  d.field("femaleLjud", &ScreamSound::femaleLjud)
      .field("catLjud", &ScreamSound::catLjud)
      .field("female", &ScreamSound::female)
      .field("cat", &ScreamSound::cat);
}

HM_COMPONENT(ScreamSound);

}  // namespace hm
