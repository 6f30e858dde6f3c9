/*
 * Writes a run's distance, share and best into the panel's texts and bar, skipping each widget
 * that isn't set.
 */
#include "train/LevelEndFigures.h"

#include <algorithm>
#include <cmath>

namespace game {

// Only the first "{}" is replaced: "BEST {} m" with "42" gives "BEST 42 m". Without one the value
// is dropped.
std::string LevelEndFigures::FillText(const std::string& format, const std::string& value) {
    const size_t at = format.find("{}");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

// A negative value shows as 0; 41.97 shows as 41.
std::string LevelEndFigures::Fill(const std::string& format, float value) {
    // The small nudge keeps 0.82 * 100 from reading 81.
    return FillText(format,
                    std::to_string(static_cast<long long>(std::floor(std::max(0.0f, value) + 1e-3f))));
}

void LevelEndFigures::Show(const RunProgress& progress) {
    if (eng::Text* t = distanceText.get()) t->text = Fill(distanceFormat, progress.reached);
    if (eng::Text* t = shareText.get()) t->text = Fill(shareFormat, progress.Share() * 100);
    // The bar takes the unrounded share.
    if (eng::Image* bar = shareBar.get()) bar->setFillAmount(progress.Share());
    if (eng::Text* t = bestText.get()) t->text = Fill(bestFormat, progress.best);
    if (eng::SceneObject* badge = newBestBadge.get()) badge->setActive(progress.newBest);
}

}  // namespace game
