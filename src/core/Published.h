#pragma once

#include <utility>

namespace tavlo::core {

// The setter of a published property: stores `value` in `field` and emits
// `changed` on `object`, only when the value differs, so listeners never hear
// of a change that did not happen.
template <typename Object, typename Field, typename Value>
void publish(Object& object, Field& field, Value&& value, void (Object::*changed)()) {
    if (field == value) return;
    field = std::forward<Value>(value);
    emit(object.*changed)();
}

}  // namespace tavlo::core
