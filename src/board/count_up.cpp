/*
 * Tweens a float and writes it to the label as a whole number, rounded down on the way and pinned
 * to the end value.
 */
#include "board/count_up.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

TweenHandle CountUp(TextLabel& label, std::function<std::string(std::int32_t)> format,
                    std::int32_t from, std::int32_t to, double seconds,
                    std::function<void(std::int32_t)> shown) {
  // Getter and setter share this value, which has to outlive the call.
  auto value = std::make_shared<float>(static_cast<float>(from));
  TextLabel* target = &label;
  // Counting from 0 to 10, 9.7 is written as 9 and 10.0 as 10. When `to` is not above `from`, the
  // first write already shows `to`.
  const auto write = [target, format, shown, value, from, to](float v) {
    *value = v;
    // The float's last step lands exactly on `to` at the end.
    const std::int32_t whole =
        v >= static_cast<float>(to) ? to : std::max(from, static_cast<std::int32_t>(std::floor(v)));
    target->text = format(whole);
    if (shown) shown(whole);
  };
  write(static_cast<float>(from));
  TweenHandle tween = label.engine().tweens().ToFloat(
      [value] { return *value; }, write, static_cast<float>(to), seconds, Ease::OutCubic);
  tween.SetLink(label.sceneObject().lifetime());
  return tween;
}

}  // namespace vantrel
