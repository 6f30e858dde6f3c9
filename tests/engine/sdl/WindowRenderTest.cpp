// The window end to end, under a real (or virtual) display: small scenes built here are drawn offscreen and
// their pixels checked where the camera says things must be; window events pushed into SDL's queue must reach
// the game as touches, focus changes and a quit. Without a display every case here is skipped, saying why.
#include <gtest/gtest.h>

#if ASCENTIA_HAS_SDL
#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineSetup.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowRenderer.h"
#include "engine/platform/sdl/WindowedRun.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Channels run from 0 to 255 but are held as int, so the comparisons below can subtract them
// without wrapping.
struct Rgb {
    int r, g, b;
};

// In bytes this is 26, 26, 51, the values isBackground expects. Change the two together.
const Color kBackground{0.1f, 0.1f, 0.2f, 1};

// Each test starts with a hidden window and an engine running an empty scene. It adds objects
// through the helpers, calls redraw to step the engine and then samples the finished frame with
// at.
class WindowRender : public ::testing::Test {
protected:
    void SetUp() override { open(true); }
    // Builds the window first and the engine on top of it. SetUp calls it with frames kept. A test
    // that wants other settings must first reset h and then window, and call it again.
    void open(bool keepFrames) {
        StaticState::resetAll();
        WindowConfig config;
        config.hidden = true;
        config.vsync = false;
        // Without kept frames readPixels returns an empty buffer, which at would then index, so
        // tests that use at need this to be true.
        config.keepFrames = keepFrames;
        config.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
        try {
            window = std::make_unique<SdlPlatform>(config);
        } catch (const SdlError& e) {
            // Only a missing display skips the test; any other SDL error is thrown on and fails
            // it. The skip returns from here with window and h both null.
            if (e.kind() == SdlError::Kind::NoDisplay)
                GTEST_SKIP() << "no display for the window tests: " << e.what();
            throw;
        }
        h = std::make_unique<Headless>();
        // The engine takes its input from the window, so the window has to exist by now, and both
        // are joined before start runs the scene.
        installStandardSystems(h->engine(), window->inputSource());
        window->attach(h->engine());
        // The scene's builder does nothing, so whatever is drawn later was put there by the test
        // itself.
        h->addScene("Test", [](World&) {});
        h->start();
    }
    // The engine goes first because it is attached to the window and uses its input source. After
    // a skip both pointers are null and the resets do nothing.
    void TearDown() override {
        h.reset();
        window.reset();
        StaticState::resetAll();
    }

    World& world() { return h->world(); }
    int width() const { return window->drawableWidth(); }
    int height() const { return window->drawableHeight(); }

    // The camera stands at z -10 and looks along positive z, so the side of an object with the
    // lower z faces it. With orthographic size 5 the view spans y from -5 to 5.
    Camera& camera(bool orthographic) {
        SceneObject& o = world().createObject("Main Camera");
        o.setTag(Camera::kMainCameraTag);
        o.transform().setPosition({0, 0, -10});
        Camera& c = o.addComponent<Camera>();
        c.orthographic = orthographic;
        c.orthographicSize = 5;
        c.backgroundColor = kBackground;
        return c;
    }
    // The position is the middle of the box. At the default size its near face lies one unit
    // closer to the camera, which is why many tests sample points at z -1 or -0.5.
    Renderer& box(Vec3 position, Color color, Vec3 size = {2, 2, 2}) {
        SceneObject& o = world().createObject("Box");
        o.transform().setPosition(position);
        Renderer& r = o.addComponent<Renderer>("box");
        r.size = size;
        r.material().color = color;
        return r;
    }
    // A world-space canvas one unit square, wholly covered by a blue image.
    SceneObject& blueWorldLabel(Vec3 position) {
        SceneObject& label = world().createObject("Label");
        label.transform().setPosition(position);
        // The rect below is 100 by 100 in the canvas's own units, and 100 times 0.01 makes the one
        // world unit.
        label.transform().setLocalScale({0.01f, 0.01f, 0.01f});
        label.addComponent<Canvas>().mode = Canvas::Mode::World;
        label.addComponent<RectTransform>().sizeDelta = {100, 100};
        SceneObject& face = world().createObject("Face", &label.transform());
        RectTransform& r = face.addComponent<RectTransform>();
        // Anchors in opposite corners with a zero sizeDelta stretch the face over its whole
        // parent.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {};
        face.addComponent<Image>().color = Color::blue();
        return label;
    }
    // Leaves the canvas in its default mode, whose units the tests treat as screen pixels.
    Canvas& overlay(int sortOrder = 0) {
        SceneObject& o = world().createObject("Canvas");
        o.addComponent<RectTransform>();
        Canvas& c = o.addComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // An element with its bottom-left corner at (x, y) pixels from the screen's bottom-left.
    SceneObject& element(Component& parent, Vec2 bottomLeft, Vec2 size) {
        SceneObject& o = world().createObject("Element", &parent.transform());
        RectTransform& r = o.addComponent<RectTransform>();
        // With both anchors and the pivot in the same corner, anchoredPosition is a plain offset
        // from the parent's bottom-left. Under another element it therefore counts from that
        // element's corner, not the screen's.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = bottomLeft;
        r.sizeDelta = size;
        return o;
    }
    Image& image(Component& parent, Vec2 bottomLeft, Vec2 size, Color color) {
        Image& i = element(parent, bottomLeft, size).addComponent<Image>();
        i.color = color;
        return i;
    }
    // Green particles let out at once and living long enough to be looked at.
    ParticleSystem& burst(const char* name, Vec3 at, int count, float lifetime) {
        SceneObject& emitter = world().createObject(name);
        emitter.transform().setPosition(at);
        ParticleSystem& p = emitter.addComponent<ParticleSystem>();
        p.startColor = Color::green();
        // With no steady stream the count comes from the burst alone. The caller still has to call
        // play.
        p.rateOverTime = 0;
        p.burstCount = count;
        p.startLifetime = lifetime;
        return p;
    }

    // Steps the engine but leaves the cached pixels as they are. Use redraw when pixels are to be
    // sampled afterwards.
    void frames(int n) { h->frames(n); }
    // A pixel of the last frame, by screen coordinates (origin bottom-left, like Screen).
    Rgb at(float x, float y) {
        // The frame is read back once, at the first sample after a redraw, and later samples share
        // the copy. Tests that scan thousands of points depend on this.
        if (pixels.empty()) pixels = window->readPixels();
        // The buffer starts with the top row, so y is turned over: at a height of 960, y 70 is row
        // 889. Points off the screen are clamped and read the nearest edge pixel.
        int px = std::clamp(int(x), 0, width() - 1), py = std::clamp(height() - 1 - int(y), 0, height() - 1);
        const uint8_t* p = &pixels[(size_t(py) * size_t(width()) + size_t(px)) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb at(Vec3 screen) { return at(screen.x, screen.y); }
    // Dropping the copy makes the next at fetch the new frame; without it the tests would go on
    // looking at the old one.
    void redraw(int n = 1) {
        frames(n);
        pixels.clear();
    }
    // Each channel must lie within the tolerance by itself; the differences are not added up.
    static bool near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Adding a half before the cut rounds to the nearest byte: 0.85 times 255 is 216.75 and
    // becomes 217.
    static Rgb bytes(Color c) {
        return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
    }
    // Lighting changes how bright a red face comes out, so only a floor is set for red. The
    // background fails on every channel, with 26 red and at least 26 in the others.
    static bool reddish(Rgb p) { return p.r > 60 && p.g < 20 && p.b < 20; }

    // Declared before h, so that even without TearDown the engine would be destroyed before the
    // window it is attached to.
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<Headless> h;
    // The last frame read back, four bytes to a pixel. Empty means that nothing has been read
    // since the last redraw.
    std::vector<uint8_t> pixels;
};

::testing::AssertionResult isBackground(Rgb p) {
    // Returning an AssertionResult lets a failing EXPECT_TRUE print the colour that was found.
    Rgb bg{26, 26, 51};
    if (std::abs(p.r - bg.r) <= 2 && std::abs(p.g - bg.g) <= 2 && std::abs(p.b - bg.b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not background";
}

TEST_F(WindowRender, ScreenFollowsTheDrawableSize) {
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    // The ratio is compared by cross-multiplying, so it also holds where the drawable has more
    // pixels than the window has points.
    EXPECT_EQ(window->drawableWidth() * 960, window->drawableHeight() * 540);  // portrait 540x960 by default
}

TEST_F(WindowRender, BoxAndOverlayImageAndTextLandWhereTheyMust) {
    Camera& cam = camera(false);
    box({0, 0, 0}, Color::red());
    Canvas& canvas = overlay();
    image(canvas, {20, 20}, {200, 100}, Color::green());
    // The box starts 140 below the top and is 120 tall, so it ends 20 below the top. The scan
    // further down uses the same limits.
    SceneObject& label = element(canvas, {70, float(height()) - 140}, {400, 120});
    Text& text = label.addComponent<Text>("Hello");
    text.fontSize = 60;
    redraw(2);

    EXPECT_TRUE(reddish(at(cam.worldToScreenPoint({0, 0, 0})))) << "box centre";
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({1.6f, 0, -1}))));  // just beside the box
    // The image spans 20 to 220 across and 20 to 120 up, so this is its middle, and x 230 is ten
    // pixels past its right edge.
    EXPECT_TRUE(near(at(120, 70), {0, 255, 0}, 2)) << "image centre";
    EXPECT_TRUE(isBackground(at(230, 70)));  // right of the image
    EXPECT_TRUE(isBackground(at(10, 10)));   // below and left of it

    int white = 0, whiteOutside = 0;
    // Every second pixel is sampled in both directions. The high floor passes over the softened
    // edges of the letters, and counting inside and outside apart shows that no glyph lands beyond
    // its box.
    for (int y = 0; y < height(); y += 2) {
        for (int x = 0; x < width(); x += 2) {
            Rgb p = at(float(x), float(y));
            if (p.r < 220 || p.g < 220 || p.b < 220) continue;
            bool inside = x >= 70 && x < 470 && y >= height() - 140 && y < height() - 20;
            (inside ? white : whiteOutside)++;
        }
    }
    EXPECT_GT(white, 60) << "the text's glyphs";
    EXPECT_EQ(whiteOutside, 0);
}

TEST_F(WindowRender, OrthographicCameraAgreesWithItsOwnScreenConversion) {
    Camera& cam = camera(true);
    // The box sits off centre on both axes, so a picture mirrored or turned over against the
    // camera's own conversion would miss it.
    box({2, -3, 0}, Color::red(), {1, 1, 1});
    redraw();
    Vec3 centre = cam.worldToScreenPoint({2, -3, 0});
    EXPECT_TRUE(reddish(at(centre)));
    float unit = float(height()) / 10;  // orthographic size 5: ten units over the height
    // The box reaches half a unit from its middle, so 0.4 is inside and 0.6 outside. At a height
    // of 960 that is 38 and 58 pixels against an edge at 48.
    EXPECT_TRUE(reddish(at(centre.x + unit * 0.4f, centre.y - unit * 0.4f)));
    EXPECT_TRUE(isBackground(at(centre.x + unit * 0.6f, centre.y)));
    EXPECT_TRUE(isBackground(at(centre.x, centre.y + unit * 0.6f)));
}

TEST_F(WindowRender, CullingMaskDisabledRenderersAndInactiveObjectsHide) {
    Camera& cam = camera(true);
    Renderer& masked = box({-3, 0, 0}, Color::red(), {1, 1, 1});
    masked.object().setLayer(8);
    // Every layer but 8 stays visible. The other three boxes are not on it, so each of them tests
    // its own reason for showing or hiding.
    cam.cullingMask = ~Layers::bit(8);
    Renderer& disabled = box({0, 0, 0}, Color::red(), {1, 1, 1});
    disabled.setEnabled(false);
    Renderer& inactive = box({3, 0, 0}, Color::red(), {1, 1, 1});
    inactive.object().setActive(false);
    // This box must show, which proves that the empty spots come from hiding and not from a frame
    // without any boxes.
    Renderer& shown = box({0, 3, 0}, Color::red(), {1, 1, 1});
    redraw();
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint(masked.transform().position()))));
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint(disabled.transform().position()))));
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint(inactive.transform().position()))));
    EXPECT_TRUE(reddish(at(cam.worldToScreenPoint(shown.transform().position()))));
}

// A baked mesh shows its vertex colours; renderers outside the view volume cost no draw, those just inside
// it (their middle off screen, a corner on it) are still drawn.
TEST_F(WindowRender, MeshesDrawTheirVertexColoursAndOnlyWhatTheViewTouchesIsDrawn) {
    Camera& cam = camera(false);
    auto mesh = std::make_shared<RenderMesh>();
    // With the object at -1.5, -1 the green cube's front lies at z -1 and the red one's middle at
    // y 2, with its front at z -0.5. The white material leaves the vertex colours as they are.
    mesh->addBox({0, 0, 0}, {2, 2, 2}, Quat::identity(), Color::green());
    mesh->addBox({0, 3, 0}, {1, 1, 1}, Quat::identity(), Color::red());
    Renderer& baked = box({-1.5f, -1, 0}, Color::white(), {1, 1, 1});
    baked.mesh = mesh;
    redraw();
    const Rgb body = at(cam.worldToScreenPoint({-1.5f, -1, -1}));
    EXPECT_TRUE(body.g > 60 && body.r < 30 && body.b < 30) << body.r << " " << body.g << " " << body.b;
    EXPECT_TRUE(reddish(at(cam.worldToScreenPoint({-1.5f, 2, -0.5f}))));
    // Taken before the other boxes are added, so the later check counts only what they contribute.
    const int seen = window->renderStats().renderersDrawn;

    box({0, 0, -30}, Color::red());            // behind the camera
    box({200, 0, 10}, Color::red());           // far off to the side
    Renderer& edge = box({0, 0, 10}, Color::red(), {1, 1, 1});
    // Twenty units ahead of the camera at z -10 is z 10, the depth of the edge box.
    const Vec3 corner = cam.screenToWorldPoint({0, float(height()) * 0.5f, 20});
    // The box is 3 wide and reaches 1.5 from its middle. With the middle 1.2 outside the view, 0.3
    // of it still lies inside, where the pixel at x 2 is sampled.
    edge.transform().setPosition(corner + Vec3{-1.2f, 0, 0});  // its middle just off the left edge
    edge.size = {3, 1, 1};
    redraw();
    EXPECT_EQ(window->renderStats().renderersDrawn, seen + 1) << "only the box at the edge joins";
    EXPECT_TRUE(reddish(at(2, float(height()) * 0.5f)));
}

// A long baked mesh (a stretch of scenery) is drawn only in its parts the view touches, and the parts drawn
// are the right ones: the boxes in view show wherever along the row the camera looks.
// The built-in shapes' faces turned from the eye are left out, but only where the near side hides them: a
// mirrored box still hides what is inside it, and a box around the camera shows its inside.
TEST_F(WindowRender, BuiltInShapesDropOnlyTheFacesTheirNearSideHides) {
    Camera& cam = camera(false);
    const Color blue{0.2f, 0.3f, 1, 1};
    // A red core sits inside a larger blue box. If the blue near side were left out by mistake,
    // the red would show through and the colour test below would fail.
    box({-2, 0, 0}, blue, {3, 3, 3});
    box({-2, 0, 0}, Color::red(), {1, 1, 1});
    // A negative size on one axis reverses the winding of the triangles, so a facing test that
    // ignored it would drop the near faces and keep the far ones.
    box({2, 0, 0}, blue, {-3, 3, 3});  // mirrored
    box({2, 0, 0}, Color::red(), {1, 1, 1});
    redraw();
    for (float x : {-2.0f, 2.0f}) {
        const Rgb p = at(cam.worldToScreenPoint({x, 0, 0}));
        EXPECT_TRUE(p.b > 60 && p.r < p.b) << "box at " << x << ": " << p.r << " " << p.g << " " << p.b;
    }
    // Two boxes of twelve triangles and their two red cores, each showing at most three faces.
    EXPECT_LE(window->renderStats().sceneTriangles, 4u * 6u);

    // The walls are 4 units from the camera, nearer than the blue boxes' fronts at 8.5. The middle
    // of the screen must therefore show the wall ahead, seen from inside.
    box(cam.transform().position(), Color::green(), {8, 8, 8});
    redraw();
    const Rgb inside = at(float(width()) / 2, float(height()) / 2);
    EXPECT_TRUE(inside.g > 60 && inside.r < 30 && inside.b < 30) << inside.r << " " << inside.g << " " << inside.b;
}

TEST_F(WindowRender, ALongMeshDrawsOnlyThePartsInViewAndThoseWhole) {
    Camera& cam = camera(false);
    auto mesh = std::make_shared<RenderMesh>();
    // Boxes one unit wide stand at every even x from -4 to 200, 103 in all, with gaps of one unit
    // between them.
    for (int x = -4; x <= 200; x += 2)
        mesh->addBox({float(x), 0, 0}, {1, 1, 1}, Quat::identity(), Color::red());
    // The mesh holds three positions for each triangle, so this is a triangle count that can be
    // set against sceneTriangles.
    const size_t all = mesh->positions.size() / 3;
    Renderer& row = box({0, 0, 0}, Color::white(), {1, 1, 1});
    row.mesh = mesh;
    struct Look {
        float cameraX, cameraZ;
        std::vector<float> boxesSeen;  // x of boxes that must show
        bool whole;                    // every part in view
    };
    // Two looks from close by, one at each end region of the row, and one from 600 units away that
    // takes in the whole of it.
    const Look looks[] = {{0, -10, {-2, 0, 2}, false}, {150, -10, {148, 150, 152}, false},
                          {100, -600, {}, true}};
    for (const Look& look : looks) {
        cam.transform().setPosition({look.cameraX, 0, look.cameraZ});
        redraw();
        // Multiplying by three below demands that less than a third of the mesh is drawn from
        // close by, without the rounding of a division.
        const size_t drawn = window->renderStats().sceneTriangles;
        if (look.whole)
            EXPECT_EQ(drawn, all) << "from afar";
        else
            EXPECT_LT(drawn * 3, all) << "looking at x " << look.cameraX;
        for (float x : look.boxesSeen)
            EXPECT_TRUE(reddish(at(cam.worldToScreenPoint({x, 0, -0.5f})))) << "box at " << x;
        // One unit beside the camera is an odd x, the middle of a gap. From 150 the neighbouring
        // boxes end at 150.5 and begin at 151.5.
        EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({look.cameraX + 1, 0, -0.5f}))))
            << "between the boxes, looking at x " << look.cameraX;
    }
}

// Each shape fills its own outline, not its box: seen from the front, a capsule 2 wide and 4 tall covers
// its side all the way up to where its top cap begins, but not the corners of its bounding box.
TEST_F(WindowRender, CapsulesAreDrawnRoundNotAsBoxes) {
    Camera& cam = camera(true);
    SceneObject& o = world().createObject("Capsule");
    Renderer& capsule = o.addComponent<Renderer>("capsule");
    // The caps have radius 1, so the straight side runs from y -1 to 1 and each cap adds one unit.
    capsule.size = {2, 4, 2};
    capsule.material().color = Color::red();
    redraw();
    EXPECT_TRUE(reddish(at(cam.worldToScreenPoint({0, 0, -1})))) << "middle";
    EXPECT_TRUE(reddish(at(cam.worldToScreenPoint({0.9f, 0.95f, -1})))) << "side, just below the top cap";
    EXPECT_TRUE(reddish(at(cam.worldToScreenPoint({0, 1.9f, -1})))) << "top of the cap";
    // Measured from the cap's centre at y 1 this point is 0.9 across and 0.9 up, about 1.27 away
    // and so beyond the radius of 1, though still inside the bounding box.
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({0.9f, 1.9f, -1})))) << "corner of the bounding box";
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({-0.9f, -1.9f, -1})))) << "other corner";
}

// Round shapes small on screen are drawn with fewer facets, yet still cover their disc: the same share of
// it at every size, and the bigger one with the most triangles.
TEST_F(WindowRender, RoundShapesLoseFacetsWhenSmallOnScreenButKeepTheirArea) {
    Camera& cam = camera(true);  // 5 units above and below the middle
    const float pixelsPerUnit = float(height()) / 10;
    struct Case {
        const char* shape;
        float size;
    };
    // Size 4 must come first for each shape: its triangle count is stored and the smaller sizes
    // after it are compared with it.
    const Case cases[] = {{"sphere", 4}, {"sphere", 0.5f}, {"sphere", 0.2f},
                          {"cylinder", 4}, {"cylinder", 0.5f}, {"cylinder", 0.15f}};
    size_t trianglesOfTheLargest = 0;
    for (const Case& c : cases) {
        SceneObject& o = world().createObject(c.shape);
        Renderer& r = o.addComponent<Renderer>(c.shape);
        r.size = {c.size, c.size, c.size};
        r.material().color = Color::red();
        // A cylinder seen from its end is a disc, like the sphere.
        if (std::string(c.shape) == "cylinder") o.transform().setEulerAngles({90, 0, 0});
        redraw();
        // At a height of 960 the sizes from 4 down to 0.15 give radii from 192 to about 7 pixels.
        const float radius = c.size * 0.5f * pixelsPerUnit;
        const Vec3 centre = cam.worldToScreenPoint({0, 0, 0});
        int red = 0;
        // The scan reaches two pixels past the disc, so red that spills over the rim raises the
        // share above 1 and is noticed as well as red that is missing.
        for (int y = int(centre.y - radius - 2); y <= int(centre.y + radius + 2); ++y)
            for (int x = int(centre.x - radius - 2); x <= int(centre.x + radius + 2); ++x)
                red += reddish(at(float(x), float(y)));
        const float disc = kPi * radius * radius;
        // On a small disc the rim pixels are a large part of the area, so up to 20 pixels of
        // radius the share may be off by 0.3, and above that only by 0.06.
        EXPECT_NEAR(float(red) / disc, 1.0f, radius > 20 ? 0.06f : 0.3f) << c.shape << " of size " << c.size;
        const size_t triangles = window->renderStats().sceneTriangles;
        if (c.size >= 4)
            trianglesOfTheLargest = triangles;
        else
            EXPECT_LT(triangles, trianglesOfTheLargest) << c.shape << " of size " << c.size;
        // The shape has to be gone before the next one is measured, since sceneTriangles counts
        // the whole scene.
        world().destroy(o);
        redraw();
    }
}

TEST_F(WindowRender, OutlineBandsTheHighlightedObjectOnly) {
    Camera& cam = camera(true);
    Renderer& held = box({-2, 0, 0}, Color::red(), {1, 1, 1});
    Outline& outline = held.object().addComponent<Outline>();
    outline.color = {1, 1, 0, 1};
    outline.width = 8;
    Renderer& other = box({2, 0, 0}, Color::red(), {1, 1, 1});
    Outline& off = other.object().addComponent<Outline>();
    off.color = {1, 1, 0, 1};
    off.width = 8;
    // A switched-off outline with the same settings, so only its enabled state can explain the
    // missing band.
    off.setEnabled(false);
    redraw();
    const float unit = float(height()) / 10;
    Vec3 a = cam.worldToScreenPoint(held.transform().position());
    Vec3 b = cam.worldToScreenPoint(other.transform().position());
    // Half a unit reaches the box's right edge. Three pixels further lies within the band of 8,
    // while the 14 used below is past it.
    EXPECT_TRUE(near(at(a.x + unit * 0.5f + 3, a.y), {255, 255, 0}, 2)) << "band right of the held box";
    EXPECT_TRUE(reddish(at(a))) << "the box itself stays its colour";
    EXPECT_TRUE(isBackground(at(b.x + unit * 0.5f + 3, b.y))) << "no band without the highlight";
    EXPECT_TRUE(isBackground(at(a.x + unit * 0.5f + 14, a.y))) << "the band is only as wide as asked";
}

TEST_F(WindowRender, FillAmountCutsABar) {
    camera(true);
    Canvas& canvas = overlay();
    Image& bar = image(canvas, {100, 100}, {200, 40}, Color::green());
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // The bar runs from x 100 to 300 and keeps its left half, up to 200. The samples at 150 and
    // 250 lie on either side of the cut.
    bar.setFillAmount(0.5f);
    Image& column = image(canvas, {350, 100}, {40, 200}, Color::blue());
    column.type = Image::Type::Filled;
    column.fillMethod = Image::FillMethod::Vertical;
    // A quarter of the column's 200 pixels, filled from the bottom, ends at y 150, between the
    // samples at 120 and 200.
    column.setFillAmount(0.25f);
    redraw();
    EXPECT_TRUE(near(at(150, 120), {0, 255, 0}, 2));
    EXPECT_TRUE(isBackground(at(250, 120)));
    EXPECT_TRUE(near(at(370, 120), {0, 0, 255}, 2));
    EXPECT_TRUE(isBackground(at(370, 200)));
}

TEST_F(WindowRender, RadialFillCoversTheClockwiseShareFromTwelve) {
    camera(true);
    Canvas& canvas = overlay();
    Image& clock = image(canvas, {100, 100}, {200, 200}, Color::green());
    clock.type = Image::Type::Filled;
    clock.fillMethod = Image::FillMethod::Radial360;
    // The middle is at 200, 200, so a quarter turn from twelve to three o'clock covers just the
    // upper right square.
    clock.setFillAmount(0.25f);
    redraw();
    EXPECT_TRUE(near(at(250, 250), {0, 255, 0}, 2)) << "upper right quarter";
    EXPECT_TRUE(isBackground(at(150, 250))) << "upper left";
    EXPECT_TRUE(isBackground(at(250, 150))) << "lower right";
}

TEST_F(WindowRender, CanvasGroupAlphaAndSortOrderDecideWhatShows) {
    camera(true);
    Canvas& back = overlay(0);
    Canvas& front = overlay(5);
    image(front, {100, 100}, {100, 100}, Color::blue());
    image(back, {100, 100}, {100, 100}, Color::green());  // made later, but drawn under the higher sort order
    Image& faded = image(back, {300, 100}, {100, 100}, Color::white());
    CanvasGroup& group = faded.object().addComponent<CanvasGroup>();
    // The group sits on the image's own object and must fade that image too, not only children.
    group.alpha = 0.5f;
    Image& hidden = image(back, {300, 300}, {100, 100}, Color::white());
    hidden.object().addComponent<CanvasGroup>().alpha = 0;
    redraw();
    EXPECT_TRUE(near(at(150, 150), {0, 0, 255}, 2));
    Rgb half = at(350, 150);
    // Half white over the background gives about 140 for red and green, from 255 and 26, and 153
    // for blue, from 255 and 51.
    EXPECT_TRUE(near(half, {140, 140, 153}, 4)) << half.r << " " << half.g << " " << half.b;
    EXPECT_TRUE(isBackground(at(350, 350)));
}

TEST_F(WindowRender, RectMasksHideWhatLiesOutsideEveryWindowAboveIt) {
    camera(true);
    Canvas& canvas = overlay();
    // An outer window (100..400 x 100..400) holding an inner one (100..250 x 100..250), and a sibling
    // panel after them that no mask is above.
    Image& outer = image(canvas, {100, 100}, {300, 300}, Color::blue());
    outer.object().addComponent<RectMask>();  // on the image's own object: it does not hide the image
    Image& inner = image(outer, {0, 0}, {150, 150}, Color::blue());
    inner.object().addComponent<RectMask>();
    // This disabled mask is 10 by 10 pixels. Its child starts 230 to the right, so it would vanish
    // if the mask still worked.
    Image& off = image(outer, {0, 0}, {10, 10}, Color::blue());
    off.object().addComponent<RectMask>().setEnabled(false);
    struct Case {
        Component* parent;
        Vec2 bottomLeft;  // in the parent's space
        bool shown;
        const char* what;
    };
    // Offsets add up through the parents. The second panel spans x 420 to 460 with the outer edge
    // at 400; the fourth spans 270 to 310, past the inner edge at 250 but still within the outer
    // window.
    const Case cases[] = {
        {&outer, {200, 200}, true, "inside the outer window only"},
        {&outer, {320, 120}, false, "its centre past the outer window's right edge"},
        {&inner, {40, 40}, true, "inside both windows"},
        {&inner, {170, 40}, false, "inside the outer window, its centre past the inner one"},
        {&off, {230, 20}, true, "under a disabled mask"},
        {&canvas, {430, 300}, true, "beside the masks, drawn after them"},
    };
    std::vector<Image*> drawn;
    // The panels are made only after all three masks and in the order of the cases, so the same
    // index finds both below.
    for (const Case& c : cases) drawn.push_back(&image(*c.parent, c.bottomLeft, {40, 40}, Color::green()));
    redraw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::array<Vec3, 4> w = drawn[i]->rectTransform()->worldCorners();
        // Corners 0 and 2 are diagonal, so their average is the panel's middle. On an overlay
        // canvas these corners are already screen pixels.
        const Rgb centre = at((w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2);
        EXPECT_EQ(near(centre, {0, 255, 0}, 2), cases[i].shown) << cases[i].what;
    }
    EXPECT_TRUE(near(at(390, 390), {0, 0, 255}, 2)) << "the outer masked image itself";
}

TEST_F(WindowRender, ATextIsDrawnAnewWhenItsStringSizeOrBoxChanges) {
    camera(true);
    Canvas& canvas = overlay();
    SceneObject& label = element(canvas, {40, 300}, {460, 160});
    Text& text = label.addComponent<Text>("I");
    text.fontSize = 60;
    // Redraws and then counts bright pixels in rows 260 to 499, which takes in the label's rows
    // 300 to 459 with room on both sides. Every call therefore measures the current state of the
    // text.
    auto whitePixels = [&] {
        redraw();
        int n = 0;
        for (int y = 260; y < 500; ++y)
            for (int x = 0; x < width(); ++x) {
                const Rgb p = at(float(x), float(y));
                n += p.r > 200 && p.g > 200 && p.b > 200;
            }
        return n;
    };
    const int narrow = whitePixels();
    // Nothing has changed since the last count, so a renderer that reuses its prepared glyphs must
    // give exactly the same pixels.
    EXPECT_EQ(whitePixels(), narrow) << "the same text draws the same";
    text.text = "WWWW";
    const int wide = whitePixels();
    EXPECT_GT(wide, narrow * 3);
    text.fontSize = 30;
    const int small = whitePixels();
    // Half the font size leaves about a quarter of the ink, well below the half that is asked for.
    EXPECT_LT(small, wide / 2);
    text.text = "I";
    text.fontSize = 60;
    // An exact match is asked for, so nothing of the longer or smaller text drawn in between may
    // remain.
    EXPECT_EQ(whitePixels(), narrow) << "back to the first text";
    // A box too narrow for one line wraps the words: the same glyphs, in two lines on top of each other.
    text.text = "WW WW";
    const int oneLine = whitePixels();
    // Only the box changes here, not the string or the size, so the layout has to be redone for
    // the box alone.
    label.getComponent<RectTransform>()->sizeDelta = {120, 160};
    const int wrapped = whitePixels();
    EXPECT_NEAR(wrapped, oneLine, oneLine / 5) << "the glyphs are all still drawn";
    int topRows = 0;
    for (int x = 0; x < width(); ++x)
        for (int y = 380; y < 460; ++y) {
            const Rgb p = at(float(x), float(y));
            topRows += p.r > 200 && p.g > 200 && p.b > 200;
        }
    EXPECT_GT(topRows, wrapped / 4) << "a line of the wrapped text sits in the box's upper half";
}

TEST_F(WindowRender, AWindowThatKeepsNoFramesDrawsIntoItselfAndSaysWhyThereIsNoScreenshot) {
    // SetUp's window was opened with frames kept, so it is given up, engine first, and replaced.
    h.reset();
    window.reset();
    open(false);
    // The skip inside open leaves only open, so this body has to stop by itself before it touches
    // the null window.
    if (!window) return;  // skipped: no display
    if (!window->renderer().drawsIntoWindow()) GTEST_SKIP() << "this display's windows have no stencil";
    Camera& cam = camera(false);
    box({0, 0, 0}, Color::red());
    Canvas& canvas = overlay();
    image(canvas, {20, 20}, {200, 100}, Color::green());
    frames(2);
    // The last frame as it is in the window before it is shown: drawn again, then read from the back buffer.
    ASSERT_TRUE(window->drawFrame());
    std::vector<uint8_t> back(size_t(width()) * size_t(height()) * 4);
    // Framebuffer 0 is the window's own. With a pack alignment of 1 the rows follow each other
    // without padding, as the size of the buffer and the index below assume.
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    // GL gives the bottom row first, so y is used as it stands, unlike in at. Nothing is clamped
    // here, so the points must lie on the screen.
    auto pixel = [&](Vec3 p) {
        const uint8_t* b = &back[(size_t(int(p.y)) * size_t(width()) + size_t(int(p.x))) * 4];
        return Rgb{b[0], b[1], b[2]};
    };
    EXPECT_TRUE(reddish(pixel(cam.worldToScreenPoint({0, 0, 0})))) << "the box, depth-tested in the window";
    EXPECT_TRUE(near(pixel({120, 70, 0}), {0, 255, 0}, 2)) << "the image over it";
    EXPECT_TRUE(isBackground(pixel({500, 900, 0})));
    window->present();

    EXPECT_TRUE(window->readPixels().empty());
    std::string error;
    // A refused screenshot returns false and puts the reason into error, which must name the
    // setting that was off.
    EXPECT_FALSE(window->saveScreenshot(std::filesystem::temp_directory_path() / "never.png", &error));
    EXPECT_NE(error.find("keepFrames"), std::string::npos) << error;
}

TEST_F(WindowRender, SpriteNamesAndTextSpriteTagsDrawTheirShapes) {
    camera(true);
    Canvas& canvas = overlay();
    Image& coin = image(canvas, {100, 100}, {100, 100}, Color::white());
    coin.sprite = "icon_coin";  // a gold circle in the shipped book
    SceneObject& label = element(canvas, {100, 400}, {300, 100});
    Text& price = label.addComponent<Text>("<sprite=1>");
    price.fontSize = 80;
    redraw();
    const Rgb gold = bytes({1, 0.8f, 0.15f});
    EXPECT_TRUE(near(at(150, 150), gold, 2)) << "circle centre";
    // Three pixels in from both edges is about 66 from the circle's middle, outside its radius of
    // 50.
    EXPECT_TRUE(isBackground(at(103, 103))) << "corner outside the circle";
    int goldInLabel = 0;
    // The icon's exact place depends on the text layout, so the whole label is searched. With
    // every second pixel sampled each way, 100 hits stand for about 400 gold pixels.
    for (int y = 400; y < 500; y += 2)
        for (int x = 100; x < 400; x += 2) goldInLabel += near(at(float(x), float(y)), gold, 2);
    EXPECT_GT(goldInLabel, 100) << "the inline coin icon";
}

// Looking straight down on a grey floor: a shadow shows under an object in view and under one floating
// above the camera, and none for an object beside the view.
TEST_F(WindowRender, BlobShadowsFallOnTheGroundInViewWhereverTheirObjectIs) {
    Camera& cam = camera(true);
    // From 10 units up and turned 90 degrees about x the camera looks straight down, so z runs up
    // the screen.
    cam.transform().setPosition({0, 10, 0});
    cam.transform().setRotation(Quat::euler(90, 0, 0));
    // One unit thick with its middle at y -0.5, so the top of the floor is at y 0, where the
    // shadows are sampled.
    Renderer& floor = box({0, -0.5f, 0}, {0.6f, 0.6f, 0.6f, 1}, {40, 1, 40});
    floor.object().addComponent<BoxCollider>(Vec3{40, 1, 40});
    auto caster = [&](Vec3 at) -> BlobShadow& {
        BlobShadow& s = world().createObject("Caster").addComponent<BlobShadow>();
        s.transform().setPosition(at);
        s.radius = 1;
        s.opacity = 0.9f;
        // More than the 12 units between the higher caster and the floor, so its distance does not
        // rule out its shadow.
        s.maxDistance = 20;
        return s;
    };
    caster({-2, 1, 0});
    caster({2, 12, 0});  // above the camera, so behind it
    redraw();
    // More than three units from either caster, well beyond their radius of 1, so this shows the
    // floor's plain colour.
    const Vec3 ground = cam.worldToScreenPoint({0, 0, 3});
    const Rgb bare = at(ground);
    auto darker = [&](Vec3 world) {
        const Rgb p = at(cam.worldToScreenPoint(world));
        return p.r + 30 < bare.r && p.g + 30 < bare.g;
    };
    EXPECT_TRUE(darker({-2, 0, 0})) << "under the object in view";
    EXPECT_TRUE(darker({2, 0, 0})) << "under the object over the camera";
    // Two units from each caster, so both discs of radius 1 end before they reach this point.
    EXPECT_FALSE(darker({0, 0, 0})) << "between them";
}

// Plain panels and letters go through a cheaper shader than the icons: what lies over an icon must still
// be drawn over it, and what touches no icon must not cost a call of its own.
TEST_F(WindowRender, PanelsOverAndUnderAnIconKeepTheirOrder) {
    camera(true);
    Canvas& canvas = overlay();
    image(canvas, {100, 100}, {300, 300}, Color::red());
    Image& star = image(canvas, {150, 150}, {200, 200}, Color::white());
    // The star fills 150 to 350 both ways. The red panel lies under it, the blue one and the
    // letters over it, and the green one at x 450 apart from it.
    star.sprite = "icon_star";
    image(canvas, {240, 240}, {20, 20}, Color::blue());
    SceneObject& label = element(canvas, {150, 330}, {200, 60});
    label.addComponent<Text>("MMMM").fontSize = 50;
    image(canvas, {450, 100}, {50, 50}, Color::green());
    redraw();
    const Rgb gold = bytes({1, 0.85f, 0.2f});
    EXPECT_TRUE(near(at(250, 250), {0, 0, 255}, 2)) << "the panel over the star's middle";
    // Below the blue panel, which starts at y 240, and still inside the star.
    EXPECT_TRUE(near(at(250, 225), gold, 2)) << "the star over the panel under it";
    EXPECT_TRUE(near(at(110, 110), {255, 0, 0}, 2)) << "the panel under the star, clear of it";
    EXPECT_TRUE(near(at(160, 160), {255, 0, 0}, 2)) << "the star's box outside its points";
    EXPECT_TRUE(near(at(475, 125), {0, 255, 0}, 2)) << "a panel touching nothing";
    int white = 0, goldInLabel = 0;
    for (int y = 330; y < 390; y += 2)
        for (int x = 150; x < 350; x += 2) {
            white += near(at(float(x), float(y)), {255, 255, 255}, 2);
            goldInLabel += near(at(float(x), float(y)), gold, 2);
        }
    EXPECT_GT(white, 100) << "the letters over the star's top";
    EXPECT_GT(goldInLabel, 0) << "the star shows between the letters";
    // Three calls are enough for what lies under the star, the star itself and what lies over it.
    // The green panel overlaps none of them and can join one of the others.
    EXPECT_LE(window->renderStats().drawCalls, 3);
}

TEST_F(WindowRender, ParticlesAndTrailsAreDrawnFromTheirComponents) {
    Camera& cam = camera(true);
    ParticleSystem& sparks = burst("Sparks", {0, 0, 0}, 40, 10);
    sparks.play();

    SceneObject& mover = world().createObject("Mover");
    mover.transform().setPosition({-4, -3, 0});
    TrailRenderer& trail = mover.addComponent<TrailRenderer>();
    trail.time = 5;
    trail.width = 0.5f;
    trail.material().color = Color::blue();
    // The mover goes 0.2 units a frame from x -4 to 1.8, and a frame is drawn at each place so
    // that the trail can grow along the way.
    for (int i = 0; i < 30; ++i) {
        mover.transform().setPosition({-4 + 0.2f * float(i), -3, 0});
        redraw();
    }
    // The renderer's count must equal the component's own, so no live particle is dropped and no
    // dead one is kept.
    EXPECT_EQ(window->renderer().effects().particlesOf(sparks), sparks.particleCount());
    EXPECT_GT(window->renderer().effects().pointsOf(trail), 10);

    int green = 0;
    for (int y = 0; y < height(); y += 2)
        for (int x = 0; x < width(); x += 2) green += at(float(x), float(y)).g > 150;
    EXPECT_GT(green, 20) << "particle sprites";
    Rgb onTrail = at(cam.worldToScreenPoint({-2, -3, 0}));
    EXPECT_GT(onTrail.b, 150) << "the trail behind the mover";
    // The trail is 0.5 wide and reaches 0.25 to each side, and this point is one unit above its
    // middle.
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({-2, -2, 0})))) << "the trail is only as wide as set";

    // After clear the next frame must draw no particles, even though their lifetime of 10 has not
    // run out.
    sparks.clear();
    redraw();
    EXPECT_EQ(window->renderer().effects().particlesOf(sparks), 0);
}

// A round particle is a disc as wide as its size in world units, the same across and up, wherever the window.
TEST_F(WindowRender, ARoundParticleIsADiscOfItsSizeOnScreen) {
    Camera& cam = camera(true);
    ParticleSystem& puff = burst("Puff", {1, 1, 0}, 1, 100);
    // Without speed the single particle stays at its emitter, so the scan can be centred there.
    puff.startSpeed = 0;
    puff.startSize = 0.5f;
    puff.play();
    redraw();
    ASSERT_EQ(window->renderer().effects().particlesOf(puff), 1);
    const Vec3 centre = cam.worldToScreenPoint({1, 1, 0});
    // Half a unit in a view ten units high is 48 pixels at a height of 960.
    const float diameter = 0.5f * float(height()) / (2 * cam.orthographicSize);  // pixels
    // Walks one diameter to each side of the centre and counts the green pixels, so a disc drawn
    // up to twice too large is still measured.
    auto greenRun = [&](int dx, int dy) {
        int n = 0;
        for (int i = -int(diameter); i <= int(diameter); ++i) {
            const Rgb c = at(centre.x + float(i * dx), centre.y + float(i * dy));
            n += c.g > 150 && c.r < 100 && c.b < 150;
        }
        return n;
    };
    const int across = greenRun(1, 0), up = greenRun(0, 1);
    // Solid out to 0.7 of its radius, faded to nothing at its edge.
    EXPECT_GE(across, int(0.65f * diameter)) << diameter;
    // At 48 pixels the count must lie between 31 and 49, since part of the faded rim falls below
    // the green floor.
    EXPECT_LE(across, int(diameter) + 1) << diameter;
    // The window is taller than it is wide, so a size scaled by the wrong side would make the two
    // runs differ.
    EXPECT_NEAR(across, up, 2);
}

TEST_F(WindowRender, WorldCanvasLabelsFollowTheirPlaceInTheScene) {
    Camera& cam = camera(false);
    SceneObject& label = blueWorldLabel({1.5f, -2, 0});
    redraw();
    EXPECT_TRUE(near(at(cam.worldToScreenPoint({1.5f, -2, 0})), {0, 0, 255}, 2)) << "label centre";
    // The label reaches half a unit from its middle: 0.4 is inside on both axes, and the 0.7 below
    // is outside.
    EXPECT_TRUE(near(at(cam.worldToScreenPoint({1.5f + 0.4f, -2 + 0.4f, 0})), {0, 0, 255}, 2))
        << "inside a corner";
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({1.5f + 0.7f, -2, 0})))) << "one unit wide";
    // The layer is set on the object with the Canvas, and the image on its child must disappear
    // with it.
    label.setLayer(9);
    cam.cullingMask = ~Layers::bit(9);
    redraw();
    EXPECT_TRUE(isBackground(at(cam.worldToScreenPoint({1.5f, -2, 0})))) << "culled with its layer";
}

// A world label far off fades into the fog with the building it stands on, instead of hanging in the sky.
TEST_F(WindowRender, WorldCanvasLabelsFadeIntoTheFogByTheirDistance) {
    Camera& cam = camera(false);
    SceneObject& label = blueWorldLabel({1.5f, -2, 0});
    Atmosphere& air = world().createObject("Air").addComponent<Atmosphere>();
    air.fog = Color::bytes(200, 200, 200, 255);
    const Vec3 centre = cam.worldToScreenPoint({1.5f, -2, 0});
    const float d = distance(cam.transform().position(), label.transform().position());
    // The label is hidden for one frame to record what is behind it, the colour a label lost in
    // the fog has to give way to.
    label.setActive(false);
    redraw();
    const Rgb behind = at(centre);
    label.setActive(true);

    // The fog's limits are set around the label's distance d, so the label stays in place and each
    // case moves the fog instead.
    struct Case {
        float start, end;
        const char* what;
    } cases[] = {{d + 1, d + 10, "before the fog: solid"},
                 {d - 5, d + 5, "halfway: faded"},
                 {d - 10, d - 1, "beyond the fog: gone"}};
    for (const Case& c : cases) {
        air.fogStart = c.start;
        air.fogEnd = c.end;
        redraw();
        const Rgb seen = at(centre);
        // The same numbers pick the check: fog that starts past the label leaves it blue, and fog
        // that ends before it shows only what is behind. Otherwise the pixel must differ from both
        // by more than 20 in some channel.
        if (c.start > d)
            EXPECT_TRUE(near(seen, {0, 0, 255}, 2)) << c.what;
        else if (c.end < d)
            EXPECT_TRUE(near(seen, behind, 2)) << c.what;
        else
            EXPECT_TRUE(!near(seen, behind, 20) && !near(seen, {0, 0, 255}, 20) && seen.b > behind.r) << c.what;
    }
}

// Window events arrive through SDL's own queue, as they would from the desktop.
void push(const SDL_Event& e) {
    // SDL copies the event into its queue and returns 1 when it was added, 0 when a filter dropped
    // it. A failed assert leaves only this helper, not the test that called it.
    ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1) << SDL_GetError();
}

// Coordinates are window points counted from the top left. The button and motion members share one
// union and keep x and y in the same place, so the event serves either type.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST_F(WindowRender, MouseClicksAButtonAsATouch) {
    camera(true);
    Canvas& canvas = overlay();
    // The button covers 270 by 480 points. The press at y 800 from the top is about 160 from the
    // bottom, which is inside.
    Image& face = image(canvas, {0, 0}, {float(width()) / 2, float(height()) / 2}, Color::green());
    Button& button = face.object().addComponent<Button>();
    int clicks = 0;
    Subscription sub = button.onClick.subscribe([&] { ++clicks; });

    // Window points: the button covers the lower-left quarter of the 540x960 window.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 800));
    frames(1);
    const Input& input = h->engine().system<Input>();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 0);
    // Drawable pixels for each window point; 1 on an ordinary display and more on a dense one.
    float scale = float(width()) / 540;
    // The touch lies in the middle of the clicked point, hence the half. At scale 1 the press at
    // 100, 800 becomes 100.5, 159.5 with y counted from the bottom.
    EXPECT_NEAR(input.touch(0).position.x, 100.5f * scale, 0.01f);
    EXPECT_NEAR(input.touch(0).position.y, float(height()) - 800.5f * scale, 0.01f);
    // Released ten points away but still on the button, so it counts as a click.
    push(mouse(SDL_MOUSEBUTTONUP, 110, 790));
    frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input.touchCount(), 0);
}

// Records the focus messages in the order they arrive and counts the quits, so both missing and
// doubled messages show up.
class FocusProbe : public Component {
public:
    std::vector<bool> focus;
    int quits = 0;
    void onApplicationFocus(bool focused) override { focus.push_back(focused); }
    void onApplicationQuit() override { ++quits; }
};

SDL_Event windowEvent(Uint8 event, SDL_Window* w) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // Window events carry the id of their window, so a receiver can tell whether they are meant
    // for it. Without a window the id is 0.
    e.window.windowID = w ? SDL_GetWindowID(w) : 0;
    return e;
}

TEST_F(WindowRender, FocusChangesReachTheGameAndClosingQuitsAfterTheScreenshot) {
    camera(true);
    box({0, 0, 0}, Color::red());
    FocusProbe& probe = world().createObject("Probe").addComponent<FocusProbe>();
    // The fixture's window made its GL context current, so SDL can name that window here.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, w));
    frames(1);
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, w));
    frames(1);
    EXPECT_EQ(probe.focus, (std::vector<bool>{false, true}));

    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "ascentia-window-test.png";
    // Clears away a file left by an earlier run, so the one opened below must have been written by
    // this run.
    std::filesystem::remove(shot);
    WindowedRun run;
    run.frames = 3;
    run.fixedStep = true;
    run.paced = false;
    run.screenshot = shot;
    WindowedResult result = runWindowed(h->engine(), *window, run);
    EXPECT_EQ(result.frames, 3);
    EXPECT_EQ(result.exitCode, 0);
    // Reaching the frame count is a normal end, so neither the result nor the components may
    // report a quit.
    EXPECT_FALSE(result.quit);
    EXPECT_EQ(probe.quits, 0);
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png) << "screenshot file";
    // A PNG starts with 8 signature bytes, then the length and type of the first chunk with 4
    // bytes each. The width follows at byte 16 and the height at 20, so 24 bytes are enough.
    char head[24] = {};
    png.read(head, sizeof head);
    EXPECT_EQ(std::string(head + 1, 3), "PNG");
    // PNG stores numbers with the highest byte first. Each char becomes a uint8_t before it is
    // shifted, as a signed char of 0x80 or more would otherwise fill the upper bits with ones.
    auto be = [&](int at) {
        return uint32_t(uint8_t(head[at])) << 24 | uint32_t(uint8_t(head[at + 1])) << 16 |
               uint32_t(uint8_t(head[at + 2])) << 8 | uint8_t(head[at + 3]);
    };
    EXPECT_EQ(be(16), uint32_t(width()));
    EXPECT_EQ(be(20), uint32_t(height()));
    std::filesystem::remove(shot);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // With 100 frames allowed, stopping after one can only come from the quit event.
    run.frames = 100;
    run.screenshot.clear();
    result = runWindowed(h->engine(), *window, run);
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(result.frames, 1) << "the frame that saw the close finishes, then the loop ends";
    EXPECT_EQ(probe.quits, 1);
}

}  // namespace
}  // namespace eng

#else
// Stands in for the whole suite when the window backend is not built in, so the test report shows
// a skip with its reason instead of nothing at all.
TEST(WindowRender, NeedsTheWindowBackend) {
    GTEST_SKIP()
        << "ascentia_sdl is not linked into this test: add engine/platform/sdl to the root CMakeLists.txt";
}
#endif
