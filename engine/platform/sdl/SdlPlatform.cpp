/*
 * Opens the window, its OpenGL context and a drawing thread, then hooks them into the engine's
 * frame. Everything lives in one shared State: the platform owns it, while the engine system and
 * the input source made here hold weak references and go idle once the window is gone. In a frame,
 * events are pumped at the start, the scene is drawn after the late updates and the result is
 * presented at the end. Translated input waits in State::pending until a poll takes it. GL work is
 * recorded for the drawing thread, so makeCurrent comes before it.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/CoreKeeper.h"
#include "engine/platform/sdl/Gl.h"
#include "engine/platform/sdl/GlThread.h"
#include "engine/platform/sdl/PngWriter.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlInputTranslator.h"
#include "engine/platform/sdl/WindowRenderer.h"
#include "engine/render/Screen.h"

// SDL keeps a session-bus connection for the life of the process and libdbus never frees its read buffer;
// without this every sanitized run of the window (the game, its tests) would end in a leak report.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by its C name and skips leaks whose stack passes
    // through a matching module; without the sanitizer nothing calls it.
    return "leak:libdbus-1.so\n";
}

namespace eng {

// Filled step by step by SdlPlatform's constructor. If a step throws, the state_ member is already
// built, so ~State still runs and has to cope with whatever was not made yet.
struct SdlPlatform::State {
    // First, so it is given back last, once the context and the renderer's threads are gone.
    std::unique_ptr<CoreKeeper> cores;
    WindowConfig config;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Owns the context: every GL call of this window is made there (after the renderer goes, before the
    // context does).
    std::unique_ptr<GlThread> gl;
    // Set after TTF_Init succeeds, so that a failed setup does not call TTF_Quit without a
    // matching start.
    bool ttfStarted = false;
    std::unique_ptr<WindowRenderer> renderer;
    SdlInputTranslator translator;
    // Translated events no poll has taken yet; they pile up over several pumps and keep their
    // order.
    std::vector<InputEvent> pending;
    // Not owned. Null before attach() and again after the engine's shutdown, so code using it
    // checks first.
    Engine* engine = nullptr;
    std::function<void(bool)> focusHandler;
    int drawableW = 0, drawableH = 0;
    int64_t presented = 0;
    // The last state passed to notifyPause; a repeated minimise event is compared with it and
    // ignored.
    bool minimized = false;

    ~State();
    // This window's GL calls from the calling thread on.
    void makeCurrent() const {
        // Recording is a property of the calling thread, so with two windows in one process the
        // thread is switched to this one before its GL calls. Already recording here, or no GL
        // thread yet, means nothing to do.
        if (gl && GlThread::recordingHere() != gl.get()) gl->recordHere();
    }
    void updateSizes();
    void pump();
    bool draw();
    void present();
};

namespace {

// The window's part in the frame: events first, drawing once the late hooks and the layout have run,
// presenting after the destroys and the scene switch.
class WindowSystem final : public EngineSystem {
public:
    explicit WindowSystem(std::weak_ptr<SdlPlatform::State> state) : state_(std::move(state)) {}
    void frameBegin() override {
        // The locked pointer keeps State alive until the call returns, even if the platform is
        // destroyed meanwhile.
        if (auto s = state_.lock()) s->pump();
    }
    void afterLateUpdate() override {
        if (auto s = state_.lock()) s->draw();
    }
    void frameEnd() override {
        if (auto s = state_.lock()) s->present();
    }
    void onEngineShutdown() override {
        // The window may outlive the engine; from here on pump() and draw() see null instead of a
        // dangling pointer.
        if (auto s = state_.lock()) s->engine = nullptr;
    }

private:
    std::weak_ptr<SdlPlatform::State> state_;
};

class ForwardingSource final : public InputSource {
public:
    explicit ForwardingSource(std::weak_ptr<SdlPlatform::State> state) : state_(std::move(state)) {}
    void poll(InputFrame& out) override {
        auto s = state_.lock();
        if (!s) return;
        // Pumps again although frameBegin did, so events that arrived in between still count for
        // this frame. The events are appended to the frame, and clearing pending keeps the next
        // poll from delivering them twice.
        s->pump();
        out.events.insert(out.events.end(), s->pending.begin(), s->pending.end());
        s->pending.clear();
    }

private:
    std::weak_ptr<SdlPlatform::State> state_;
};

const char* kNoDisplayHint =
    " Is a display available (DISPLAY or WAYLAND_DISPLAY set)? Without one, run headless, or under a virtual "
    "display with xvfb-run -a.";

}  // namespace

// The renderer's destructor may issue GL calls, so it goes while this thread still records to the
// GL thread; then the thread goes, then the context, and last the window the context belongs to.
// TTF_Quit waits until the renderer, which was given the font, is gone.
SdlPlatform::State::~State() {
    if (gl) {
        makeCurrent();
        renderer.reset();
        gl.reset();
    }
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (ttfStarted) TTF_Quit();
}

// Keeps the translator, the drawing size and Screen in step. On a high-DPI display a 540x960
// window may have a 1080x1920 drawable; mouse positions arrive in the first unit and leave in the
// second.
void SdlPlatform::State::updateSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    // No usable drawable size reported: one window point is taken as one pixel.
    if (drawableW <= 0 || drawableH <= 0) {
        drawableW = ww;
        drawableH = wh;
    }
    translator.setSizes(ww, wh, drawableW, drawableH);
    if (engine) Screen::setSize(drawableW, drawableH);
}

void SdlPlatform::State::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Fresh for each event; kept across the loop, one focus or quit signal would be acted on
        // again for every event after it.
        SdlInputTranslator::Signals s;
        translator.translate(e, pending, s);
        if (s.resized) updateSizes();
        // Without an engine, input is still collected and sizes are still followed, but focus,
        // pause and quit signals are dropped.
        if (!engine) continue;
        Application& app = engine->app();
        // Compared with the application's own state, so a repeated focus event causes no second
        // call. A handler takes over completely: the application is then not notified from here.
        if (s.focus && *s.focus != app.focused()) {
            if (focusHandler)
                focusHandler(*s.focus);
            else
                app.notifyFocus(*s.focus);
        }
        if (s.minimized && *s.minimized != minimized) {
            minimized = *s.minimized;
            app.notifyPause(minimized);
        }
        if (s.quit) app.quit();
    }
}

bool SdlPlatform::State::draw() {
    if (!engine || !renderer) return false;
    makeCurrent();
    return renderer->draw(*engine, drawableW, drawableH);
}

void SdlPlatform::State::present() {
    if (!renderer) return;
    makeCurrent();
    // A renderer drawing into its own target needs that picture copied to the window before the
    // swap; one drawing into the window has it there already.
    if (!renderer->drawsIntoWindow()) renderer->target().blitToWindow();
    // The swap runs later on the drawing thread, so the lambda takes a copy of the pointer rather
    // than reaching into State.
    SDL_Window* w = window;
    gl->record([w](const std::byte*) { SDL_GL_SwapWindow(w); });
    // The driver draws this frame while the next one is made.
    gl->submit();
    // Counts frames handed over; the drawing thread may still be busy with the latest.
    ++presented;
}

SdlPlatform::SdlPlatform(WindowConfig config) : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.config = std::move(config);
    // A finger is reported once, as a touch: SDL's mouse copies of touches are dropped by the translator,
    // and the mouse must not come back as a second, synthetic touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a Wayland session, probing for one only prints an error; the player's own choice still wins.
    if (!SDL_getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland,offscreen" : "x11,offscreen");
    // Video stays up for the rest of the process once started: unloading the GL driver with it and loading it
    // again for the next window leaks inside the driver, and a test process opens many windows.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw SdlError(SdlError::Kind::NoDisplay,
                       std::string("cannot open a window: ") + SDL_GetError() + "." + kNoDisplayHint);
    // SDL returns null when no driver is active, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !s.config.allowOffscreen)
        throw SdlError(SdlError::Kind::NoDisplay,
                       "cannot open a window: no display was found (SDL offers only its '" + driver +
                           "' driver)." + kNoDisplayHint);

    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Asked for when frames go straight into the window. This is a request: what the window really
    // got is read back further down.
    if (!s.config.keepFrames) {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    }
    s.cores = std::make_unique<CoreKeeper>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= s.config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A width or height of 0 or less becomes 1.
    const int w = std::max(s.config.width, 1), h = std::max(s.config.height, 1);
    s.window =
        SDL_CreateWindow(s.config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s.window)
        throw SdlError(SdlError::Kind::NoOpenGL,
                       std::string("cannot open an OpenGL window: ") + SDL_GetError());
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context)
        throw SdlError(SdlError::Kind::NoOpenGL,
                       std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError() +
                           " (install libgl1-mesa-dri for Mesa's software renderer)");
    // A context can be current on one thread at a time, so this thread lets go of it before the
    // drawing thread takes it.
    SDL_GL_MakeCurrent(s.window, nullptr);
    try {
        s.gl = std::make_unique<GlThread>(s.window, s.context);
    } catch (const GlThread::Error& e) {
        throw SdlError(SdlError::Kind::NoOpenGL, e.what());
    }
    // Has to come before gl::load and the GetString below, which are GL work from this thread.
    s.makeCurrent();
    std::string error;
    if (!gl::load(&error)) throw SdlError(SdlError::Kind::NoOpenGL, error);
    const char* glRenderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    const std::string rendererName = glRenderer ? glRenderer : "";
    s.cores->contextMade(rendererName);
    bool noSync = false;
    CoreKeeper* cores = s.cores.get();
    // The swap interval belongs to the context current on the calling thread, hence the detour
    // through the drawing thread. The lambda writes to a local by reference, and noSync is read
    // right after, so run() has to finish the work before returning.
    s.gl->run([&] {
        cores->keepDrawingThread();
        noSync = SDL_GL_SetSwapInterval(s.config.vsync ? 1 : 0) != 0;
    });
    if (noSync && s.config.vsync)
        Log::info("No vertical sync on this display; frames are paced by the clock.");

    if (TTF_Init() != 0)
        throw SdlError(SdlError::Kind::Setup, std::string("cannot start SDL_ttf: ") + TTF_GetError());
    s.ttfStarted = true;
    // Needs SDL_ttf started and the GL functions loaded. A malformed sprite book, for example,
    // surfaces here as a runtime_error and leaves as a Setup error.
    try {
        SpriteBook sprites =
            s.config.spriteBook.empty() ? SpriteBook{} : SpriteBook::load(s.config.spriteBook);
        const std::string font = s.config.fontFile.empty() ? ASCENTIA_DEFAULT_FONT : s.config.fontFile;
        s.renderer = std::make_unique<WindowRenderer>(std::move(sprites), font);
    } catch (const std::runtime_error& e) {
        throw SdlError(SdlError::Kind::Setup, e.what());
    }
    if (!s.config.keepFrames) {
        // The outlines need the stencil; a window without one keeps drawing offscreen.
        int depth = 0, stencil = 0;
        s.gl->run([&] {
            SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
            SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
        });
        // 24 depth bits were requested but 16 will do; the stencil needs its full 8. A window with
        // depth 24 and stencil 0 therefore stays with offscreen drawing.
        if (depth >= 16 && stencil >= 8)
            s.renderer->drawIntoWindow(true);
        else
            Log::info("The window has no depth and stencil buffer of its own; frames are drawn offscreen.");
    }
    // No engine is attached yet, so this leaves Screen alone; attach() repeats the call to set it.
    s.updateSizes();
    Log::info("Window " + std::to_string(s.drawableW) + "x" + std::to_string(s.drawableH) + " (" + driver +
              ", " + rendererName + ")");
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::attach(Engine& engine) {
    // Set before updateSizes(), which passes the size to Screen when there is an engine.
    state_->engine = &engine;
    engine.addSystem<WindowSystem>(std::weak_ptr<State>(state_));
    state_->updateSizes();
    // The audio system must be registered by now, or the sound folder is ignored without a log
    // line. A device that fails to open is logged and the game goes on.
    AudioSystem* audio = engine.findSystem<AudioSystem>();
    const WindowConfig& c = state_->config;
    if (!audio || c.soundDir.empty()) return;
    if (c.mute) {
        Log::info("Sound is off (--mute)");
        return;
    }
    std::string why;
    if (auto device = SdlAudioBackend::open(c.soundDir, &why))
        audio->setBackend(std::move(device));
    else
        Log::info("Playing without sound: " + why);
}

std::unique_ptr<InputSource> SdlPlatform::inputSource() {
    return std::make_unique<ForwardingSource>(std::weak_ptr<State>(state_));
}

// Passing an empty function brings the default handling back.
void SdlPlatform::setFocusHandler(std::function<void(bool)> handler) {
    state_->focusHandler = std::move(handler);
}

void SdlPlatform::pumpEvents() {
    state_->pump();
}

// Drains the same queue as the source from inputSource(): an event goes to whichever polls first.
void SdlPlatform::poll(InputFrame& out) {
    state_->pump();
    out.events.insert(out.events.end(), state_->pending.begin(), state_->pending.end());
    state_->pending.clear();
}

int SdlPlatform::drawableWidth() const {
    return state_->drawableW;
}
int SdlPlatform::drawableHeight() const {
    return state_->drawableH;
}
bool SdlPlatform::drawFrame() {
    return state_->draw();
}
void SdlPlatform::present() {
    state_->present();
}
void SdlPlatform::finishFrame() {
    state_->makeCurrent();
    gl::Finish();
}
double SdlPlatform::drawingThreadCpuMs() const {
    return state_->gl ? state_->gl->cpuMs() : 0;
}
int64_t SdlPlatform::framesPresented() const {
    return state_->presented;
}
WindowRenderer& SdlPlatform::renderer() {
    return *state_->renderer;
}
const RenderStats& SdlPlatform::renderStats() const {
    return state_->renderer->stats();
}

std::vector<uint8_t> SdlPlatform::readPixels() const {
    state_->makeCurrent();
    return state_->renderer->target().readPixels();
}

// Size and pixels both come from the renderer's target. With no pixels, the message tells a window
// that keeps no frames from one where nothing was drawn; error may be null here.
bool SdlPlatform::saveScreenshot(const std::filesystem::path& png, std::string* error) const {
    std::vector<uint8_t> pixels = readPixels();
    const RenderTarget& t = state_->renderer->target();
    if (pixels.empty()) {
        if (error)
            *error =
                state_->renderer->drawsIntoWindow()
                    ? "this window does not keep its frames, so there is none to save (keepFrames is off)"
                    : "no frame was drawn before the screenshot";
        return false;
    }
    return writePng(png, t.width(), t.height(), pixels, error);
}

}  // namespace eng
