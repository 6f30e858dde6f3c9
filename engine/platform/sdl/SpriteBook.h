// SpriteBook: how named sprites look in the window. The game names sprites ("icon_coin", "button_green");
// this book, read from content/sprites/sprites.json, draws each as a simple shape in a colour. A name is
// looked up exactly, then by the longest matching prefix, then falls back to the default (a plain rectangle).
// Text sprite tags ("<sprite=1>") pick a name from the book's list of text sprites.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct SpriteShape {
    // The numbers are what the interface shader switches on.
    // 10 is the shader's glyph.
    enum class Kind {
        Rect = 0, RoundRect = 1, Circle = 2, Ring = 3, Triangle = 4, Diamond = 5, Star = 6,
        Hexagon = 7, Nut = 8, Drop = 9, Lightning = 11, Gear = 12, Ticket = 13, Ingot = 14, Lump = 15, Screw = 16,
        Padlock = 17
    };

    Kind kind = Kind::Rect;
    Color color = Color::white();  // multiplied by the Image's colour
    float param = 0.25f;  // corner radius (round rect) or thickness (ring), as a fraction of the size
    bool flipY = false;   // drawn upside down
};

class SpriteBook {
public:
    SpriteBook();  // only the default rectangle

    // Throws std::runtime_error naming the file and the field when the file is not a valid book; a missing
    // file gives the built-in book (and a warning line).
    static SpriteBook load(const std::filesystem::path& file);
    static SpriteBook parse(std::string_view jsonText, const std::string& fileName);

    const SpriteShape& shape(std::string_view spriteName) const;
    // The name a text sprite index stands for; "" when the index is not in the list.
    const std::string& textSpriteName(int index) const;

private:
    SpriteShape fallback_;
    std::unordered_map<std::string, SpriteShape> exact_;
    std::vector<std::pair<std::string, SpriteShape>> prefixes_;  // longest first
    std::vector<std::string> textSprites_;
};

}  // namespace eng
