// AssetFile: the text of an asset file as the content tools write it: {"type", "name", "fields"} with
// two-space indents and arrays of plain values on one line, so a regenerated table reads as one line of the
// diff.
#pragma once

#include <string>

#include "engine/content/Asset.h"
#include "engine/content/ContentTypes.h"
#include "engine/platform/Json.h"

namespace eng {

// {"type": ..., "name": ..., "fields": {...}} of a loaded asset.
eng::Json assetJson(const Asset& asset, const ContentTypes& types = ContentTypes::game());
// The file text, ending in a newline.
std::string assetFileText(const Asset& asset, const ContentTypes& types = ContentTypes::game());
std::string prettyJson(const eng::Json& value);

}  // namespace eng
