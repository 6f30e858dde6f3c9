/*
 * Sends each change of value or range through apply(), which clamps the value, moves the fill and
 * then, when asked, reports a change.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {

float Slider::clamped(float v) const {
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    v = clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::apply(float v, bool notify) {
    float next = clamped(v);
    bool changed = next != value_;
    value_ = next;
    // Moved even when the value is unchanged, since a new range shifts the bar: 5 of 10 is 0.5, 5
    // of 20 is 0.25.
    if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = normalizedValue();
    if (changed && notify) onValueChanged.raise(value_);
}

void Slider::setMinValue(float v) {
    min_ = v;
    apply(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    apply(value_, true);
}

void Slider::setRange(float min, float max) {
    // Both bounds change before the single clamp, so the value meets only the final range.
    min_ = min;
    max_ = max;
    apply(value_, true);
}

void Slider::setValue(float v) {
    apply(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    apply(v, false);
}

float Slider::normalizedValue() const {
    return min_ == max_ ? 0.0f : clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * t);
}

}  // namespace eng
