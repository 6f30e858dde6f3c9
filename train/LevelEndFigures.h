// LevelEndFigures: the lines of an end panel that tell how far the run got: the distance, the share of the
// slope as a text and a bar, the level's best and a badge when this run set it. The words around the numbers
// are the designers': each format's "{}" is replaced by the number.
#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "train/TravelDistaceMeter.h"

namespace game {

class LevelEndFigures : public eng::Component {
public:
    eng::Ref<eng::Text> distanceText;
    eng::Ref<eng::Text> shareText;
    eng::Ref<eng::Image> shareBar;  // a filled image
    eng::Ref<eng::Text> bestText;
    eng::Ref<eng::SceneObject> newBestBadge;
    std::string distanceFormat = "{} m";
    std::string shareFormat = "{} %";
    std::string bestFormat = "BEST {} m";

    void Show(const RunProgress& progress);

    // Whole metres and whole per cent, rounded down: a run that stopped a step short never reads "100 %".
    static std::string Fill(const std::string& format, float value);
    static std::string FillText(const std::string& format, const std::string& value);

    template <class V>
    void fields(V& v) {
        v("distanceText", distanceText);
        v("shareText", shareText);
        v("shareBar", shareBar);
        v("bestText", bestText);
        v("newBestBadge", newBestBadge);
        v("distanceFormat", distanceFormat);
        v("shareFormat", shareFormat);
        v("bestFormat", bestFormat);
    }
};

}  // namespace game
