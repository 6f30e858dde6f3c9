// What the automation's "state" shows of the production view's screens: whether the view is up, the tab
// strip, and every purchase a player could make there now (page buttons, spot buttons, repairs, the area),
// with its price and whether the balance covers it.
#pragma once

#include "engine/platform/Json.h"

namespace app {

// Adds "screens": {"productionView", "pyramids" (bought areas with a tab), "tabsUp", "currentTab", "offers":
// [{"name", "kind", "price", "affordable"}]}; kinds are "upgrade", "spot", "repair", "build" and "area".
void describeScreens(eng::Json& answer);

}  // namespace app
