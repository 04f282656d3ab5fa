/*
 * Records the scaled time at which a fade starts and registers the idle components.
 */
#include "menus/idle_sequence_components.h"

#include "platform/core/time.h"

namespace hm {

void IdleFade::start() { startedAt = time().time(); }

HM_COMPONENT(blackScreenStart);
HM_COMPONENT(FadeGuiTexture);
HM_COMPONENT(FadeToBlack);
HM_COMPONENT(FadeUpDiaryPage);

}  // namespace hm
