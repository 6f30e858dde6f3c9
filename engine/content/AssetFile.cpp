/*
 * Builds an asset's JSON through the write function its class was listed with, then lays it out
 * with a recursive writer. Objects and arrays holding structured values get one entry per line;
 * other arrays stay on one line.
 */
#include "engine/content/AssetFile.h"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

bool isFlat(const eng::Json& array) {
    // An empty array counts as flat and so comes out as [].
    return std::none_of(array.begin(), array.end(), [](const eng::Json& e) { return e.is_structured(); });
}

// The caller has already placed the cursor, so only inner lines and the closing bracket are
// indented here. At indent 0 entries get 2 spaces and the closing bracket none.
void write(const eng::Json& value, int indent, std::string& out) {
    const std::string pad(size_t(indent + 2), ' ');
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, v] : value.items()) {
            if (!first) out += ",\n";
            first = false;
            // The key goes through the JSON dump too, which quotes and escapes it.
            out += pad + eng::dumpCompact(eng::Json(key)) + ": ";
            write(v, indent + 2, out);
        }
        out += "\n" + std::string(size_t(indent), ' ') + "}";
    } else if (value.is_array() && !isFlat(value)) {
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            write(value[i], indent + 2, out);
        }
        out += "\n" + std::string(size_t(indent), ' ') + "]";
    } else if (value.is_array()) {
        out += "[";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + eng::dumpCompact(value[i]);
        out += "]";
    } else {
        out += eng::dumpCompact(value);
    }
}

}  // namespace

eng::Json assetJson(const Asset& asset, const ContentTypes& types) {
    const ContentTypes::AssetType* type = types.assetOf(asset);
    // The lookup is by exact class, so an unlisted subclass of a listed class also throws.
    if (!type) throw std::invalid_argument("assetJson: the asset's class is not listed in the content types");
    return {{"type", type->name}, {"name", asset.name()}, {"fields", type->write(asset, types)}};
}

std::string assetFileText(const Asset& asset, const ContentTypes& types) {
    return prettyJson(assetJson(asset, types)) + "\n";
}

std::string prettyJson(const eng::Json& value) {
    std::string out;
    write(value, 0, out);
    return out;
}

}  // namespace eng
