// AudioClip: a sound asset. Headless there are no samples, only what a backend needs to find and time it.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace eng {

class AudioClip : public Object {
public:
    std::string name;
    float length = 0;  // seconds at pitch 1

    explicit AudioClip(std::string clipName = "", float seconds = 0)
        : name(std::move(clipName)), length(seconds) {}
};

}  // namespace eng
