// The real game in its window: the executable buys three items headless (the saved record keeps them), then
// draws 30 frames of the pool in a window and writes a screenshot. The same record played in-process for the
// same frames says where the camera puts the pool box and the items and where the canvas puts the buy panel
// and Play; the picture must show each of them there, in its own colour.
#include <gtest/gtest.h>

#if ASCENTIA_HAS_SDL
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SpriteBook.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/sdl/BigEndian.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Rows are stored from the top down, four bytes a pixel with no padding, as readPng() leaves them.
// at() needs a picture that has been read: at zero size its clamp bounds would cross.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // By screen coordinates: pixels from the bottom-left, like Screen and Camera.
    Color at(float x, float y) const {
        // The row is flipped because y counts up from the bottom: at height 960, y 0 reads row 959
        // and y 959 reads row 0. A point outside the picture reads the nearest edge pixel instead
        // of memory outside the buffer.
        int px = std::clamp(int(x), 0, width - 1), py = std::clamp(height - 1 - int(y), 0, height - 1);
        const uint8_t* p = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
        return Color::bytes(p[0], p[1], p[2], p[3]);
    }
};

using test::be32;

// PNG's Paeth predictor: whichever of left (a), above (b) and above-left (c) is closest to a + b -
// c. For 10, 20, 15 the estimate is 15, so c wins. Ties must go to a, then b, as the encoder does,
// or the decoded bytes drift.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Any 8-bit RGBA PNG, every row filter; enough to read back what the game wrote.
bool readPng(const fs::path& file, Picture& out, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is tested first, so the signature bytes and the start of the chunk list at offset 8
    // exist.
    if (png.size() < 8 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') return why = "not a PNG", false;
    std::vector<uint8_t> idat;
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte checksum, hence 12 bytes
    // beyond the data. The checksum is stepped over unread.
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t len = be32(&png[at]);
        if (at + 12 + len > png.size()) return why = "truncated chunk", false;
        std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
        const uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            out.width = int(be32(data));
            out.height = int(be32(data + 4));
            // Bytes 8, 9 and 12 of the header are bit depth, colour type and interlace method. The
            // row decoding below counts on four one-byte channels, with the left neighbour exactly
            // 4 bytes back.
            if (data[8] != 8 || data[9] != 6 || data[12] != 0)
                return why = "not 8-bit RGBA, not interlaced", false;
        } else if (type == "IDAT") {
            // A PNG may split its image data over several IDAT chunks. They form one zlib stream,
            // so they are joined before inflating.
            idat.insert(idat.end(), data, data + len);
        }
        at += 12 + len;
    }
    // Also catches a file with no header chunk, since the picture's size then stays at its default
    // of zero.
    if (out.width <= 0 || out.height <= 0) return why = "no size", false;
    const size_t stride = size_t(out.width) * 4;
    // Each row is preceded by one filter byte. At 540x960 that makes 960 * (2160 + 1) = 2,074,560
    // bytes.
    std::vector<uint8_t> raw(size_t(out.height) * (stride + 1));
    uLongf rawSize = uLongf(raw.size());
    // rawSize goes in as the buffer's capacity and comes back as the bytes written, so both too
    // much and too little image data are refused.
    if (uncompress(raw.data(), &rawSize, idat.data(), uLong(idat.size())) != Z_OK || rawSize != raw.size())
        return why = "the image data does not inflate to its size", false;
    out.rgba.assign(size_t(out.height) * stride, 0);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t filter = raw[size_t(y) * (stride + 1)];
        const uint8_t* src = &raw[size_t(y) * (stride + 1) + 1];
        // Rows are decoded straight into the output because the filters predict from decoded
        // neighbours, not from the raw bytes. That is why the loops must run top to bottom and
        // left to right.
        uint8_t* row = &out.rgba[size_t(y) * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours beyond the left or top edge count as 0, as PNG defines it.
            int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = up && i >= 4 ? up[i - 4] : 0;
            int pred = filter == 0   ? 0
                       : filter == 1 ? a
                       : filter == 2 ? b
                       : filter == 3 ? (a + b) / 2
                                     : paeth(a, b, c);
            // An unknown filter has fallen through to the Paeth branch above, so it is rejected
            // here before its value is stored.
            if (filter > 4) return why = "bad row filter", false;
            // The sum wraps at 256, as the format requires: 250 + 10 is stored as 4.
            row[i] = uint8_t(src[i] + pred);
        }
    }
    return true;
}

// For failure messages. Alpha is left out, and channels are rounded: (1, 0.5, 0) gives #FF8000.
std::string hex(Color c) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return s;
}

// A lit surface shows its colour times one light factor, between the ambient share and full light.
::testing::AssertionResult litShadeOf(Color seen, Color surface, const std::string& what) {
    // Finds the factor k that brings k * surface closest to the seen colour by least squares, then
    // checks what is left over. For surface (0.8, 0.4, 0.2), a seen (0.4, 0.2, 0.1) gives k = 0.5
    // and no error. A grey (0.3, 0.3, 0.3) also gives 0.5 but is off by 0.2 in blue, so it fails.
    const float dot = seen.r * surface.r + seen.g * surface.g + seen.b * surface.b;
    const float norm = surface.r * surface.r + surface.g * surface.g + surface.b * surface.b;
    // Without the lower bound a black pixel would pass as any surface at k = 0. A black surface
    // has norm 0, and the test avoids dividing by it.
    const float k = std::clamp(norm > 0 ? dot / norm : 0.f, 0.35f, 1.05f);
    const float err = std::max({std::abs(seen.r - k * surface.r), std::abs(seen.g - k * surface.g),
                                std::abs(seen.b - k * surface.b)});
    if (err <= 9.f / 255) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ": saw " << hex(seen) << ", not a shade of " << hex(surface);
}

::testing::AssertionResult near(Color seen, Color expected, const std::string& what) {
    // The largest difference in a single channel decides, so a strong error in one is not averaged
    // away. Alpha is not compared.
    const float err = std::max(
        {std::abs(seen.r - expected.r), std::abs(seen.g - expected.g), std::abs(seen.b - expected.b)});
    if (err <= 6.f / 255) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": saw " << hex(seen) << ", expected " << hex(expected);
}

Color tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Blends with straight alpha onto an opaque background, whose own alpha is ignored: white at alpha
// 0.25 over black gives 0.25 grey.
Color over(Color top, Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

// The command goes through the shell, which the callers' output redirections need. If it did not
// exit normally the result is -1, which cannot be mistaken for success.
int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, so this can be used freely inside failure
// messages.
std::string slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GameScreenshot : public ::testing::Test {
protected:
    // Passed to the executable and used again for the in-process run. Both must agree, or the
    // computed positions would not match the picture.
    static constexpr int kWidth = 540, kHeight = 960, kFrames = 30;

    void SetUp() override {
        // The window tests' own probe: the executable itself would fall back to drawing without a display.
        StaticState::resetAll();
        WindowConfig probe;
        probe.hidden = true;
        probe.vsync = false;
        try {
            SdlPlatform window(probe);
        } catch (const SdlError& e) {
            // Lack of a display skips the test; any other window error is thrown on and fails it.
            if (e.kind() == SdlError::Kind::NoDisplay)
                GTEST_SKIP() << "no display to run the game's window under (run the tests through "
                                "scripts/test.sh, which provides a virtual one): "
                             << e.what();
            throw;
        }
        // The probe window is gone by now; this clears the static state it may have left before
        // the test runs the game in this process.
        StaticState::resetAll();
        // The process id keeps test processes running at the same time out of each other's
        // folders. A leftover folder with the same id is removed first.
        dir = fs::temp_directory_path() / ("ascentia-shot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        StaticState::resetAll();
        // After a failure the folder stays, with the picture and the logs. dir is empty when SetUp
        // skipped, and then there is nothing to remove.
        if (!dir.empty() && !HasFailure()) fs::remove_all(dir);
    }

    // The first buys are free: one of each category, and the record on the disk keeps them.
    void buyThreeItems() {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the executable opens it.
        std::ofstream(dir / "buy.txt") << "frames 60\npress Buy_Coal\nframes 30\npress Buy_Bolt\nframes 30\n"
                                          "press Buy_Ticket\nframes 90\nquit\n";
        const std::string cmd = std::string(ASCENTIA_BINARY) + " --headless --no-tutorial --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "buy.txt").string() + " >" +
                                (dir / "buy.out").string() + " 2>&1";
        ASSERT_EQ(run(cmd), 0) << slurp(dir / "buy.out");
        std::istringstream answers(slurp(dir / "buy.out"));
        int ok = 0;
        for (std::string line; std::getline(answers, line);) {
            // Answers are lines that start with a brace; other output shares the file and is
            // passed over.
            if (line.rfind("{", 0) != 0) continue;
            EXPECT_NE(line.find("\"ok\":true"), std::string::npos) << line;
            ++ok;
        }
        // One answer for each of the script's eight commands: four frames, three presses and the
        // quit.
        EXPECT_EQ(ok, 8) << slurp(dir / "buy.out");
        // Copied before screenshot() runs the game on data again, so the in-process run starts
        // from the same record whatever that run writes.
        fs::copy(dir / "data", dir / "replay", fs::copy_options::recursive);
    }

    void screenshot() {
        const fs::path png = dir / "pool.png";
        const std::string cmd = std::string(ASCENTIA_BINARY) + " --no-tutorial --data-dir " + (dir / "data").string() +
                                " --window " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " --frames " + std::to_string(kFrames) + " --screenshot " + png.string() +
                                " >" + (dir / "shot.out").string() + " 2>&1";
        ASSERT_EQ(run(cmd), 0) << slurp(dir / "shot.out");
        std::string why;
        ASSERT_TRUE(readPng(png, picture, why)) << png << ": " << why;
    }

    fs::path dir;
    Picture picture;
};

TEST_F(GameScreenshot, ShowsThePoolWithItsItemsTheBuyPanelAndPlay) {
    // An ASSERT inside a helper returns from the helper alone; this wrapper is what stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(buyThreeItems());
    ASSERT_NO_FATAL_FAILURE(screenshot());
    // Picture::at() clamps, so a picture of the wrong size would give wrong samples rather than an
    // error.
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // Not blank: no colour covers nearly all of it, and there are many of them.
    {
        std::vector<uint32_t> colours;
        // Takes every seventh pixel. As 540 is not a multiple of 7, the sampled columns shift from
        // row to row.
        for (size_t i = 0; i < picture.rgba.size(); i += 4 * 7)
            colours.push_back(uint32_t(picture.rgba[i]) << 16 | uint32_t(picture.rgba[i + 1]) << 8 |
                              picture.rgba[i + 2]);
        std::sort(colours.begin(), colours.end());
        size_t distinct = 0, longest = 0;
        // Sorting puts equal colours side by side, so runs can be counted: 5, 5, 9 gives two
        // distinct colours and a longest run of 2.
        for (size_t i = 0, same = 0; i < colours.size(); ++i) {
            same = i > 0 && colours[i] == colours[i - 1] ? same + 1 : 1;
            distinct += same == 1;
            longest = std::max(longest, same);
        }
        EXPECT_GT(distinct, 50u);
        EXPECT_LT(double(longest), 0.6 * double(colours.size()));
    }

    // The same record and frames in-process, at the window's size, for where things must be.
    Screen::setSize(kWidth, kHeight);
    app::Options options;
    options.dataDir = (dir / "replay").string();
    options.logLevel = "warning";
    options.tutorial = false;
    app::GameApp game(options);
    game.start();
    // Repeated after start() so that the frames run at the picture's size whatever start() left
    // there.
    Screen::setSize(kWidth, kHeight);
    game.frames(kFrames);
    World& world = game.engine().world();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const SpriteBook sprites = SpriteBook::load(std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json");
    auto screenOf = [&](Vec3 world) {
        Vec3 p = camera->worldToScreenPoint(world);
        return Vec2{p.x, p.y};
    };
    // A missing object is recorded as a failure but yields an empty rectangle, so the test goes on
    // to its later checks.
    auto rectOf = [&](const char* name) {
        SceneObject* o = world.find(name);
        EXPECT_NE(o, nullptr) << name;
        RectTransform* r = o ? o->getComponent<RectTransform>() : nullptr;
        return r ? r->screenRect() : Rect{};
    };
    // The drawn colour is the image's colour times its sprite's own, with alpha further scaled by
    // the canvas groups.
    auto imageColour = [&](const char* name) {
        Image* i = world.find(name) ? world.find(name)->getComponent<Image>() : nullptr;
        EXPECT_NE(i, nullptr) << name;
        if (!i) return Color{};
        Color c = tint(i->color, sprites.shape(i->sprite).color);
        c.a *= CanvasGroup::alphaAt(i->object());
        return c;
    };

    // The pool's items: each where the camera puts it, in its template's colour.
    Json state = Json::object();
    app::describeGame(state);
    ASSERT_TRUE(state.contains("pool"));
    ASSERT_EQ(state["pool"].size(), 3u) << state["pool"].dump();
    std::vector<Vec3> items;
    for (const Json& item : state["pool"]) {
        Vec3 at{item["position"][0].get<float>(), item["position"][1].get<float>(),
                item["position"][2].get<float>()};
        items.push_back(at);
        const Renderer* drawn = nullptr;
        // The state names no renderer, so the item is matched by place: an active one within 0.3
        // units of the reported position.
        for (const Renderer* r : world.findObjectsOfType<Renderer>())
            if (r->isActiveAndEnabled() && distance(r->transform().position(), at) < 0.3f) drawn = r;
        ASSERT_NE(drawn, nullptr) << "no renderer at the item " << item.dump();
        const Material* m = drawn->drawnMaterial();
        ASSERT_NE(m, nullptr);
        Vec2 s = screenOf(at);
        EXPECT_TRUE(litShadeOf(picture.at(s.x, s.y), m->color,
                               item["itemType"].get<std::string>() + " at " + std::to_string(int(s.x)) + "," +
                                   std::to_string(int(s.y))));
    }

    // The box: its floor around the items and the top of each wall.
    Transform* box = world.find("Pool") ? world.find("Pool")->transform().find("Box") : nullptr;
    ASSERT_NE(box, nullptr);
    SceneObject* floor = box->find("Floor") ? &box->find("Floor")->object() : nullptr;
    ASSERT_NE(floor, nullptr);
    const Renderer* floorRenderer = floor->getComponent<Renderer>();
    ASSERT_NE(floorRenderer, nullptr);
    // The position is taken as the centre, so half the height up is the surface the camera sees.
    const Vec3 top = floor->transform().position() + Vec3{0, floorRenderer->size.y / 2, 0};
    int floorSamples = 0;
    for (float fx : {-0.3f, 0.f, 0.3f})
        for (float fz : {-0.3f, 0.f, 0.3f}) {
            Vec3 p = top + Vec3{fx * floorRenderer->size.x, 0, fz * floorRenderer->size.z};
            // Measured across the floor, ignoring height. Points within one unit of an item are
            // skipped, as the item could cover them.
            bool underItem = std::any_of(items.begin(), items.end(),
                                         [&](Vec3 i) { return std::hypot(i.x - p.x, i.z - p.z) < 1.0f; });
            if (underItem) continue;
            ++floorSamples;
            Vec2 s = screenOf(p);
            EXPECT_TRUE(litShadeOf(
                picture.at(s.x, s.y), floorRenderer->drawnMaterial()->color,
                "the pool's floor at " + std::to_string(int(s.x)) + "," + std::to_string(int(s.y))));
        }
    // Keeps the check from passing by having skipped nearly all of its nine points.
    EXPECT_GE(floorSamples, 4);
    for (const char* wall : {"WallN", "WallS", "WallE", "WallW"}) {
        SceneObject* o = world.find(wall);
        ASSERT_NE(o, nullptr) << wall;
        const Renderer* r = o->getComponent<Renderer>();
        ASSERT_NE(r, nullptr) << wall;
        Vec2 s = screenOf(o->transform().position() + Vec3{0, r->size.y / 2, 0});
        EXPECT_TRUE(
            litShadeOf(picture.at(s.x, s.y), r->drawnMaterial()->color, std::string("the top of ") + wall));
    }

    // The buy panel: its own tint in the margin left of the first row, over the world behind it (as seen just
    // above the panel, where the valley's ground is much the same; its cells differ a little in shade).
    const Rect panel = rectOf("BuyPanel"), row = rectOf("Fuel");
    // Also stops here if rectOf() found no panel and returned an empty rectangle.
    ASSERT_GT(panel.width, kWidth * 0.9f);
    ASSERT_GT(row.x - panel.x, 4.f) << "no margin left of the buy buttons to sample";
    const float marginX = (panel.x + row.x) / 2;
    // Three pixels above the panel's top edge, and the next sample three below it, so the two
    // backgrounds are as alike as possible. What remains of the difference is why the tolerance is
    // 14 steps and not near()'s 6.
    const Color behind = picture.at(marginX, panel.y + panel.height + 3);
    const Color margin = picture.at(marginX, panel.y + panel.height - 3);
    const Color expected = over(imageColour("BuyPanel"), behind);
    EXPECT_LT(std::max({std::abs(margin.r - expected.r), std::abs(margin.g - expected.g),
                        std::abs(margin.b - expected.b)}),
              14.f / 255)
        << "the buy panel's margin: saw " << hex(margin) << ", expected " << hex(expected);

    // Each free buy button: its category background in the corner beside its name, and its name's letters.
    for (const char* button : {"Buy_Coal", "Buy_Bolt", "Buy_Ticket"}) {
        SceneObject* o = world.find(button);
        ASSERT_NE(o, nullptr) << button;
        // Looked up under the button, since each of the three has children with these same names.
        SceneObject* background =
            o->transform().find("Background") ? &o->transform().find("Background")->object() : nullptr;
        SceneObject* name = o->transform().find("Name") ? &o->transform().find("Name")->object() : nullptr;
        ASSERT_TRUE(background && name) << button;
        const Rect b = o->getComponent<RectTransform>()->screenRect();
        const Rect n = name->getComponent<RectTransform>()->screenRect();
        Image* bg = background->getComponent<Image>();
        Color expected = tint(bg->color, sprites.shape(bg->sprite).color);
        // The expected colour is not blended with anything behind it, which holds just for an
        // opaque background.
        EXPECT_GE(expected.a, 0.99f) << button << "'s background is see-through: sample it over the button";
        // Halfway between the name's top right corner and the button's, clear of the letters: a
        // name ending at 70 in a button ending at 100 is sampled at 85.
        EXPECT_TRUE(
            near(picture.at((n.x + n.width + b.x + b.width) / 2, (n.y + n.height + b.y + b.height) / 2),
                 expected, std::string(button) + "'s background"));
        const Color ink = name->getComponent<Text>()->color;
        int inked = 0;
        // Counts the pixels close to the text's colour. Letter edges blended with the background
        // fall outside the tolerance, so the threshold is low.
        for (float y = n.y; y < n.y + n.height; y += 1)
            for (float x = n.x; x < n.x + n.width; x += 1) inked += bool(near(picture.at(x, y), ink, ""));
        EXPECT_GT(inked, 20) << button << ": its name \"" << name->getComponent<Text>()->text
                             << "\" is not drawn in " << hex(ink);
    }

    // Play, when the HUD has it: the button's colour beside its label.
    if (SceneObject* play = world.find("Play"); play && play->getComponent<Button>()) {
        const Rect p = play->getComponent<RectTransform>()->screenRect();
        // Sampled 8% in from the left edge, 16 pixels on a button 200 wide. Black stands in for
        // the background, which makes no difference when the button is opaque.
        EXPECT_TRUE(near(picture.at(p.x + p.width * 0.08f, p.y + p.height / 2),
                         over(imageColour("Play"), Color::black()), "the Play button"));
    }
    // Shut down while the replay folder and static state still exist; TearDown clears both
    // afterwards.
    game.shutdown();
}

}  // namespace
}  // namespace eng
#endif
