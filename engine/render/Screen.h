// Screen: the size of the drawable surface in pixels. Pixel space has its origin at the bottom-left corner,
// y up; the windowed backend converts from its own top-left convention. Default: a 1080x1920 portrait phone.
#pragma once

namespace eng {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    static float aspect();                       // width / height
    static void setSize(int width, int height);  // ignored unless both are positive
};

}  // namespace eng
