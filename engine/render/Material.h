// Material: how a surface is drawn. Either a shared asset (owned by content, referenced by many renderers) or
// a per-renderer instance copied from one, so tinting one object leaves the others alone.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Material : public Object {
public:
    std::string name;
    Color color;  // the main colour; also read and written as "_BaseColor" and "_Color"

    explicit Material(std::string materialName = "", Color mainColor = {});

    // Properties never set read white.
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color value);
    void setColor(Color value) { color = value; }
    bool hasColor(std::string_view property) const;

    Vec2 textureOffset(std::string_view property = "_MainTex") const;  // (0, 0) until set
    void setTextureOffset(std::string_view property, Vec2 offset);
    void setTextureOffset(Vec2 offset) { setTextureOffset("_MainTex", offset); }

    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, Vec2>>& textureOffsets() const { return offsets_; }

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, Vec2>> offsets_;
};

}  // namespace eng
