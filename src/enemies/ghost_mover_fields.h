/*
 * Registers the members of NPCMovement, fields first and then callable operations, on the
 * description of whichever mover type asks for them. A mover's own describe passes its Describe
 * object in and can add further entries before or after the call. Nothing is read or written on a
 * mover here; only names and member pointers are handed over.
 */
#pragma once
// The scene fields both ghost movers share (NPCMovement and the wraith that derives
// from it). Each mover's own describe adds its health reference, its chase flag and
// its drain rates around these.
#include "enemies/npc_movement.h"

namespace hm {

// T has to be NPCMovement or a type derived from it, because the pointers below are to members of
// NPCMovement and only convert in that direction. As a template it stays in the header, where both
// movers can instantiate it.
template <class T>
void describeGhostMover(Describe<T>& d) {
  using N = NPCMovement;
  // The quoted name is separate from the C++ member, so renaming a member leaves the registered
  // name as it was until the text is changed too. The plain ranges and their Sqr counterparts are
  // registered as independent values; nothing here computes one from the other.
  d.field("moveSpeed", &N::moveSpeed)
      .field("turnSpeed", &N::turnSpeed)
      .field("desiredVelocity", &N::desiredVelocity)
      .field("isGrounded", &N::isGrounded)
      .field("rayDistance", &N::rayDistance)
      .field("teleportPositionXmax", &N::teleportPositionXmax)
      .field("teleportPositionXmin", &N::teleportPositionXmin)
      .field("teleportPositionY", &N::teleportPositionY)
      .field("teleportPositionZmax", &N::teleportPositionZmax)
      .field("teleportPositionZmin", &N::teleportPositionZmin)
      .field("myState", &N::myState,
             {{"Idle", NPC::Idle}, {"FreeRoam", NPC::FreeRoam}, {"Chasing", NPC::Chasing},
              {"RunningAway", NPC::RunningAway}})
      .field("minimumRange", &N::minimumRange)
      .field("middleRange", &N::middleRange)
      .field("maximumRange", &N::maximumRange)
      .field("minimumRangeSqr", &N::minimumRangeSqr)
      .field("middleRangeSqr", &N::middleRangeSqr)
      .field("maximumRangeSqr", &N::maximumRangeSqr)
      .field("freeRoamTimer", &N::freeRoamTimer)
      .field("freeRoamTimerMax", &N::freeRoamTimerMax)
      .field("freeRoamTimerMaxRange", &N::freeRoamTimerMaxRange)
      .field("freeRoamTimerMaxAdjusted", &N::freeRoamTimerMaxAdjusted)
      .field("calcDir", &N::calcDir)
      .field("useSightRules", &N::useSightRules)
      .field("isVisible", &N::isVisible)
      .field("offScreenDot", &N::offScreenDot)
      .field("enemySightedSound", &N::enemySightedSound)
      .field("enemySightedSoundFar", &N::enemySightedSoundFar)
      .field("hasPlayedSeenSound", &N::hasPlayedSeenSound)
      .field("hasPlayedSeenSoundFar", &N::hasPlayedSeenSoundFar)
      .field("reduceDistanceAmount", &N::reduceDistanceAmount)
      .field("increaseSpeedAmount", &N::increaseSpeedAmount)
      .field("teleportRepeating", &N::teleportRepeating)
      .field("killTime", &N::killTime)
      .field("hollowmayRight", &N::hollowmayRight)
      .field("hollowmayLeft", &N::hollowmayLeft)
      .op("MakeSomeDecisions", &N::MakeSomeDecisions)
      .op("TeleportEnemy", &N::TeleportEnemy)
      .op("SightDecisions", &N::SightDecisions)
      .op("CheckIfVisible", &N::CheckIfVisible)
      .op("ReduceDistance", &N::ReduceDistance)
      .op("Teleportaway", &N::Teleportaway);
}

}  // namespace hm
