/*
 * Registers the gun's sound component and exposes its start and stop as named operations.
 */
#include "enemies/robot_weapon_sound.h"

namespace hm {

void MachineGunScript::describe(Describe<MachineGunScript>& d) {
  d.op("shootSound", &MachineGunScript::shootSound).op("StopshootSound", &MachineGunScript::StopshootSound);
}

HM_COMPONENT(MachineGunScript);

}  // namespace hm
