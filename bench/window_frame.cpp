// The windowed frame: main-thread CPU time of one rendered frame (Engine::tick with drawing and presenting),
// median over 600 frames, beside the CPU time of the window's drawing thread, which makes the GL calls, and
// the cold start from nothing to the first presented frame; first for a made-up scene of 30 boxes under a
// perspective camera with a canvas of images and texts, then for the game itself at the pool with 40 bought
// items, and on the run (scenery, smoke, sparks and tap effects), once with the slope's dressing hidden to
// tell what the scenery costs, and in the production view with the tab strip up. The windows keep no frames,
// as the player's does without --screenshot. Targets: median frame <= 2 ms, cold start <= 300 ms. Needs a
// display (or SDL's offscreen driver); run under xvfb-run -a where there is none.
#include <benchmark/benchmark.h>

#if ASCENTIA_HAS_SDL
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <sys/resource.h>

#include "app/Automation.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/EngineSetup.h"
#include "engine/core/Headless.h"
#include "engine/core/StaticState.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/WindowRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "train/TrainMovement.h"
#include "train/TrainVfx.h"
#include "ui/TabManager.h"

namespace {

using namespace eng;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

RectTransform& element(World& w, Transform& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject& o = w.createObject(name, &parent);
    RectTransform& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

// A pool of 30 items on a floor, a camera looking down at it and a HUD of the usual sort.
void buildScene(World& w) {
    SceneObject& cam = w.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setPosition({0, 14, -16});
    cam.transform().setEulerAngles({38, 0, 0});
    Camera& camera = cam.addComponent<Camera>();
    camera.orthographic = false;

    static Material floorMat("Floor", {0.35f, 0.55f, 0.35f, 1});
    SceneObject& floor = w.createObject("Floor");
    floor.addComponent<Renderer>("box", &floorMat).size = {14, 0.5f, 14};
    const char* shapes[] = {"box", "sphere", "cylinder"};
    static Material mats[3] = {Material("Fuel", {0.9f, 0.4f, 0.2f, 1}),
                               Material("Power", {0.3f, 0.6f, 0.95f, 1}),
                               Material("Earn", {0.95f, 0.8f, 0.2f, 1})};
    for (int i = 0; i < 30; ++i) {
        SceneObject& item = w.createObject("Item");
        item.transform().setPosition({float(i % 6) * 2 - 5, 1, float(i / 6) * 2 - 4});
        item.transform().setEulerAngles({0, float(i) * 17, 0});
        item.addComponent<Renderer>(shapes[i % 3], &mats[i % 3]).size = {1.2f, 1.2f, 1.2f};
        if (i == 7) item.addComponent<Outline>().width = 4;
    }

    SceneObject& root = w.createObject("Canvas");
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    root.addComponent<RectTransform>();
    Transform& rt = root.transform();
    element(w, rt, "TopBar", {0.5f, 1}, {0, -90}, {1080, 180}).object().addComponent<Image>().color = {
        0, 0, 0, 0.35f};
    const char* money[] = {"<sprite=1> 12.5K", "<sprite=0> 340", "<sprite=2> 1.2M"};
    for (int i = 0; i < 3; ++i) {
        Text& t = element(w, rt, "Money", {0.5f, 1}, {float(i - 1) * 340, -90}, {320, 100})
                      .object()
                      .addComponent<Text>(money[i]);
        t.fontSize = 54;
    }
    Image& bar = element(w, rt, "XpBar", {0.5f, 1}, {0, -220}, {800, 40}).object().addComponent<Image>();
    bar.type = Image::Type::Filled;
    bar.setFillAmount(0.6f);
    bar.color = {0.3f, 0.78f, 0.35f, 1};
    Image& play = element(w, rt, "Play", {0.5f, 0}, {0, 260}, {480, 170}).object().addComponent<Image>();
    play.sprite = "button_green";
    element(w, play.transform(), "Label", {0.5f, 0.5f}, {}, {480, 170})
        .object()
        .addComponent<Text>("PLAY")
        .fontSize = 90;
    for (int i = 0; i < 3; ++i) {
        Image& buy = element(w, rt, "Buy", {0.5f, 0}, {float(i - 1) * 340, 80}, {300, 120})
                         .object()
                         .addComponent<Image>();
        buy.sprite = i == 2 ? "button_grey" : "button_green";
        element(w, buy.transform(), "Price", {0.5f, 0.5f}, {}, {300, 120})
            .object()
            .addComponent<Text>("<sprite=1> <size=40>" + std::to_string(100 * (i + 1)) + "</size>");
    }
}

struct Rig {
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<Headless> headless;
};

// nullptr (and the benchmark skipped with the reason) without a display.
std::unique_ptr<Rig> makeRig(benchmark::State& state) {
    WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    config.allowOffscreen = true;
    config.keepFrames = false;  // as the player draws: nothing reads the frames back
    config.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
    auto rig = std::make_unique<Rig>();
    try {
        rig->window = std::make_unique<SdlPlatform>(config);
    } catch (const SdlError& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    rig->headless = std::make_unique<Headless>();
    Engine& engine = rig->headless->engine();
    installStandardSystems(engine, rig->window->inputSource());
    rig->window->attach(engine);
    rig->headless->addScene("Pool", buildScene);
    rig->headless->start();
    return rig;
}

void BM_ColdStartToFirstPresentedFrame(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Rig> rig = makeRig(state);
        if (!rig) return;
        rig->headless->frames(1);
        rig->window->finishFrame();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1e3);
        state.counters["first_frame_ms"] = ms;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToFirstPresentedFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// CPU (this thread and the whole process, with the GL driver's threads) and wall time of 600 rendered frames.
void timeFrames(benchmark::State& state, const std::function<void()>& frame, SdlPlatform& window) {
    constexpr int kFrames = 600;
    std::vector<double> cpu, wall, process, drawing;
    for (auto _ : state) {
        cpu.clear();
        wall.clear();
        process.clear();
        drawing.clear();
        for (int i = 0; i < kFrames; ++i) {
            const double c0 = threadCpuMs(), p0 = processCpuMs(), d0 = window.drawingThreadCpuMs();
            const auto w0 = std::chrono::steady_clock::now();
            frame();
            window.finishFrame();
            wall.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
            cpu.push_back(threadCpuMs() - c0);
            process.push_back(processCpuMs() - p0);
            drawing.push_back(window.drawingThreadCpuMs() - d0);
        }
    }
    state.counters["median_cpu_ms"] = percentile(cpu, 0.5);
    state.counters["p90_cpu_ms"] = percentile(cpu, 0.9);
    state.counters["median_wall_ms"] = percentile(wall, 0.5);
    state.counters["median_process_cpu_ms"] = percentile(process, 0.5);
    // The GL calls, made on the window's drawing thread (the driver's own work on it included).
    state.counters["median_drawing_cpu_ms"] = percentile(drawing, 0.5);
}

void BM_WindowFrame(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    std::unique_ptr<Rig> rig = makeRig(state);
    if (!rig) return;
    rig->headless->frames(30);  // glyphs, meshes and buffers are made in the first frames
    rig->window->finishFrame();
    timeFrames(
        state, [&] { rig->headless->frames(1); }, *rig->window);
    state.counters["draw_calls"] = rig->window->renderStats().drawCalls;
    state.counters["ui_quads"] = double(rig->window->renderStats().uiQuads);
}
BENCHMARK(BM_WindowFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace fs = std::filesystem;

// A data directory whose saved record has 40 items in the pool, bought headless through the automation.
struct TempDir {
    fs::path path;
    ~TempDir() { fs::remove_all(path); }
};

// Made once per process and gone when it ends.
const fs::path& poolOf40Items() {
    static const TempDir dir{[] {
        fs::path d = fs::temp_directory_path() / ("ascentia-bench-pool-" + std::to_string(::getpid()));
        fs::remove_all(d);
        StaticState::resetAll();
        app::Options o;
        o.dataDir = d.string();
        o.logLevel = "warning";
        o.tutorial = false;
        app::GameApp game(o);
        game.start();
        std::stringstream script, answers;
        script << "frames 60\nadd-money 1000000000\n";
        const char* buttons[] = {"Buy_Coal", "Buy_Bolt", "Buy_Ticket"};
        for (int i = 0; i < 40; ++i) script << "press " << buttons[i % 3] << "\nframes 6\n";
        script << "frames 120\nquit\n";
        app::Automation(game).run(script, answers);
        game.shutdown();
        StaticState::resetAll();
        return d;
    }()};
    return dir.path;
}

struct GameRig {
    fs::path data;
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<app::GameApp> game;
    ~GameRig() {
        game.reset();
        window.reset();
        StaticState::resetAll();
        fs::remove_all(data);
    }
};

// The game as the executable starts it, on a fresh copy of the record; nullptr without a display.
std::unique_ptr<GameRig> makeGameRig(benchmark::State& state, const fs::path& record) {
    auto rig = std::make_unique<GameRig>();
    rig->data = record.string() + "-run";
    fs::remove_all(rig->data);
    fs::copy(record, rig->data, fs::copy_options::recursive);
    WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    config.allowOffscreen = true;
    config.keepFrames = false;
    config.spriteBook = std::string(ASCENTIA_CONTENT_DIR) + "/sprites/sprites.json";
    try {
        rig->window = std::make_unique<SdlPlatform>(config);
    } catch (const SdlError& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
    app::Options o;
    o.dataDir = rig->data.string();
    o.logLevel = "warning";
    o.tutorial = false;
    rig->game = std::make_unique<app::GameApp>(o, rig->window.get());
    rig->game->start();
    return rig;
}

void BM_GameColdStartToFirstPresentedFrame(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    const fs::path& record = poolOf40Items();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<GameRig> rig = makeGameRig(state, record);
        if (!rig) return;
        rig->game->frames(1);
        rig->window->finishFrame();
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1e3);
        state.counters["first_frame_ms"] = ms;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameColdStartToFirstPresentedFrame)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_GameWindowFrameAtThePool(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    std::unique_ptr<GameRig> rig = makeGameRig(state, poolOf40Items());
    if (!rig) return;
    rig->game->frames(60);  // the items settle; glyphs, meshes and buffers are made
    rig->window->finishFrame();
    timeFrames(
        state, [&] { rig->game->frames(1); }, *rig->window);
    state.counters["draw_calls"] = rig->window->renderStats().drawCalls;
    state.counters["renderers"] = rig->window->renderStats().renderers;
    state.counters["ui_quads"] = double(rig->window->renderStats().uiQuads);
    state.counters["triangles"] = double(rig->window->renderStats().sceneTriangles);
}
BENCHMARK(BM_GameWindowFrameAtThePool)->Iterations(1)->Unit(benchmark::kMillisecond);

// On the run, from the train view: the tank is kept full and a tap's effects burst every quarter second, so
// the whole measure is of a climb with smoke, sparks and puffs. Argument 0 hides the slope's dressing (rails,
// mountain, props, station, finish), 1 shows it.
void BM_GameWindowFrameOnTheRun(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    std::unique_ptr<GameRig> rig = makeGameRig(state, poolOf40Items());
    if (!rig) return;
    rig->game->frames(30);
    // The automation drives scripted input only; with a window the button is clicked as a finger would.
    World& world = rig->game->engine().world();
    for (Button* b : world.findObjectsOfType<Button>())
        if (b->isActiveAndEnabled() && b->object().name() == "Play") {
            b->click();
            break;
        }
    rig->game->frames(300);  // the countdown, the camera's glide and the first metres
    game::TrainMovement* train = world.findObjectOfType<game::TrainMovement>();
    if (!train || !train->enableMovemet) {
        state.SkipWithError("the run did not start");
        return;
    }
    if (state.range(0) == 0)
        for (Renderer* r : world.findObjectsOfType<Renderer>())
            if (r->mesh) r->setEnabled(false);
    int frame = 0;
    timeFrames(
        state,
        [&] {
            train->currentFuel = train->MaxFuel();
            if (++frame % 15 == 0)
                if (game::TrainVfx* vfx = game::TrainVfx::Instance()) vfx->Tapped();
            rig->game->frames(1);
        },
        *rig->window);
    state.counters["draw_calls"] = rig->window->renderStats().drawCalls;
    state.counters["renderers"] = rig->window->renderStats().renderers;
    state.counters["distance_m"] = train->travelDistance;
    state.counters["triangles"] = double(rig->window->renderStats().sceneTriangles);
}
BENCHMARK(BM_GameWindowFrameOnTheRun)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The production view with the tab strip up and the surface pages turned to the third page (the organs):
// the world with its workers, spot buttons and clocks, and the strip's page list drawn through its mask.
void BM_GameWindowFrameTabStripUp(benchmark::State& state) {
    Log::setLevel(LogLevel::Warning);
    std::unique_ptr<GameRig> rig = makeGameRig(state, poolOf40Items());
    if (!rig) return;
    rig->game->frames(30);
    // The window's game reads the window's input: its buttons are clicked directly.
    World& world = rig->game->engine().world();
    for (const char* name : {"Switch", "Tab_0"}) {
        SceneObject* o = world.find(name);
        if (Button* b = o ? o->getComponent<Button>() : nullptr) b->click();
        rig->game->frames(90);
    }
    game::TabManager* tabs = game::TabManager::Instance();
    if (!tabs || !tabs->tabsUp || !tabs->currentScrollSnap) {
        state.SkipWithError("the tab strip did not come up");
        return;
    }
    tabs->currentScrollSnap->goToPage(2);
    rig->game->frames(60);
    timeFrames(
        state, [&] { rig->game->frames(1); }, *rig->window);
    state.counters["draw_calls"] = rig->window->renderStats().drawCalls;
    state.counters["ui_quads"] = double(rig->window->renderStats().uiQuads);
    state.counters["triangles"] = double(rig->window->renderStats().sceneTriangles);
}
BENCHMARK(BM_GameWindowFrameTabStripUp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#else
static void BM_WindowFrame(benchmark::State& state) {
    state.SkipWithError(
        "ascentia_sdl is not linked into this benchmark: add engine/platform/sdl to the root");
}
BENCHMARK(BM_WindowFrame);
#endif
