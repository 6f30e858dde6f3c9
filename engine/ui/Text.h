// Text: a string drawn in its rectangle. Inline tags ("<sprite=1>", "<size=40>K</size>", "<color=#aabbcc>")
// are kept verbatim in the string; a renderer interprets them.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 36;
    Alignment alignment = Alignment::Center;
    bool richText = true;

    Text() = default;
    explicit Text(std::string initial) : text(std::move(initial)) {}
};

}  // namespace eng
