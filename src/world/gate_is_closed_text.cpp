/*
 * The notice follows the latest enter or exit of a collider with the gate tag; other colliders are
 * ignored, and no count of overlapping ones is kept.
 */
#include "world/gate_is_closed_text.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/vocabulary.h"

namespace hm {

void GateIsClosedText::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(vocab::tag::gate)) gateIsLockedText->setActive(true);
}

void GateIsClosedText::onTriggerExit(Collider& other) {
  if (other.object().compareTag(vocab::tag::gate)) gateIsLockedText->setActive(false);
}

HM_COMPONENT(GateIsClosedText);
HM_SCENE_NEEDS(GateIsClosedText, needTag(vocab::tag::gate));

}  // namespace hm
