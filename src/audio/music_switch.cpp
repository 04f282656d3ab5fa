/*
 * Exposes musicOn and musicOff, which start or stop the own source.
 */
#include "audio/music_switch.h"

namespace hm {

void turnOnOffMusic::describe(Describe<turnOnOffMusic>& d) {
  d.op("musicOn", &turnOnOffMusic::musicOn).op("musicOff", &turnOnOffMusic::musicOff);
}

HM_COMPONENT(turnOnOffMusic);

}  // namespace hm
