/*
 * Keeps the automatic player's factory in a function-local static, so registering it during static
 * initialisation works.
 */
#include "platform/run/input_driver.h"

namespace hm {

namespace {
AutoplayFactory& factorySlot() {
  static AutoplayFactory factory = nullptr;
  return factory;
}
}  // namespace

bool setAutoplayFactory(AutoplayFactory factory) {
  factorySlot() = factory;
  return true;
}

AutoplayFactory autoplayFactory() { return factorySlot(); }

}  // namespace hm
