// Slider: a value held within [min, max] (bars and gauges). Writes outside the range are clamped, so the
// value read back is what is shown. An optional fill rectangle has its right anchor follow the value.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {

class RectTransform;

class Slider : public Component {
public:
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);  // the value is clamped again
    void setMaxValue(float v);
    void setRange(float min, float max);

    float value() const { return value_; }
    void setValue(float v);  // onValueChanged when the clamped value differs
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

private:
    float clamped(float v) const;
    void apply(float v, bool notify);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace eng
