// RichText: a Text's string split into what the renderer draws: runs of glyphs with their size and colour,
// inline sprite icons and line breaks. "<size=N>" (canvas units, N% of the base, or +N/-N), "<color=#rgb>"
// (#rgb, #rrggbb, #rrggbbaa or a few names), "<sprite=N>" / "<sprite name=x>" and "<br>" are honoured, with
// their closing tags; any other tag is dropped. Text that only looks like a tag ("a < b") stays as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };

    Kind kind = Kind::Text;
    std::string text;        // UTF-8, Text runs only
    float size = 0;          // canvas units
    Color color;             // Text runs: multiplies the Text's own colour; icons keep their own
    int sprite = -1;         // Sprite runs: index into the text sprite sheet, or -1 when named
    std::string spriteName;  // Sprite runs given by name

    bool operator==(const RichRun&) const = default;
};

// rich false: the string is taken literally (newlines still break lines).
std::vector<RichRun> parseRichText(std::string_view text, float baseSize, bool rich = true);

}  // namespace eng
