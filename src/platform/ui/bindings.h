#pragma once
// Calling a bound operation by name on a target object, as buttons and sliders do.
#include <string_view>
#include "platform/core/reflect.h"

namespace hm {

class SceneObject;

// Calls `operation` on every component of `target` that has it, each guarded (a
// failure is logged naming that component and the operation). Returns how many had it.
int callOperationOn(SceneObject& target, std::string_view operation, const OpArg& arg = {});

}  // namespace hm
