#include "engine/render/Screen.h"

#include "engine/core/StaticState.h"

namespace eng {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;

// A test that resizes the screen must not leave the next one on a landscape surface.
const bool g_resetRegistered = StaticState::registerReset([] {
    g_width = Screen::kDefaultWidth;
    g_height = Screen::kDefaultHeight;
});
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
float Screen::aspect() {
    return float(g_width) / float(g_height);
}

void Screen::setSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    g_width = width;
    g_height = height;
}

}  // namespace eng
