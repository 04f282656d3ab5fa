/*
 * Builds the messages for references that cannot be used. RefBase::fail gathers the owner's
 * details and throws a SceneError, which keeps the parts beside the finished text so a handler can
 * tell whether the component is known.
 */
#include "platform/core/errors.h"

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace hm {

namespace {
// For "Door", "Hall" and "key", not destroyed, gives: Door on "Hall": reference 'key' is not set.
// Without a component the object is left out too.
std::string describe(const std::string& component, const std::string& object, const std::string& field,
                     bool destroyed) {
  std::string what = field.empty() ? std::string("a reference") : "reference '" + field + "'";
  what += destroyed ? " points to a destroyed object" : " is not set";
  if (component.empty()) return what;
  return component + (object.empty() ? std::string() : " on \"" + object + "\"") + ": " + what;
}
}  // namespace

SceneError::SceneError(std::string component, std::string object, std::string field, bool destroyed)
    : std::runtime_error(describe(component, object, field, destroyed)),
      component_(std::move(component)),
      object_(std::move(object)),
      field_(std::move(field)) {}

SceneError::SceneError(std::string component, std::string object, std::string field, const std::string& problem)
    : std::runtime_error(component + (object.empty() ? std::string() : " on \"" + object + "\"") + ": '" + field +
                         "': " + problem),
      component_(std::move(component)),
      object_(std::move(object)),
      field_(std::move(field)) {}

void RefBase::fail() const {
  std::string component, object;
  if (owner_ && owner_->lifeRef().alive()) {
    component = owner_->typeName();
    object = owner_->object().path();
  }
  // A pointer still held means its target was destroyed; null means it was not set.
  throw SceneError(component, object, field_ ? field_ : "", ptr_ != nullptr);
}

}  // namespace hm
