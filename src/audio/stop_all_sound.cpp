/*
 * Sets or clears one engine-wide audio pause flag; calls do not nest, so one startSounds undoes
 * several stopSounds.
 */
#include "audio/stop_all_sound.h"

#include "platform/core/engine.h"

namespace hm {

void StopAllSound::stopSounds() { engine().audio().paused = true; }
void StopAllSound::startSounds() { engine().audio().paused = false; }

void StopAllSound::describe(Describe<StopAllSound>& d) {
  d.op("stopSounds", &StopAllSound::stopSounds).op("startSounds", &StopAllSound::startSounds);
}

HM_COMPONENT(StopAllSound);

}  // namespace hm
