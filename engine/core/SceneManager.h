// SceneManager: the registered scenes and the pending load. A load never happens in the middle of a frame:
// loadScene(...) switches at the end of the current frame, loadSceneAsync(...) at the end of a later one
// (poll the returned op, or co_await waitFor(op)). The switch tears down every object not marked to survive,
// then builds the new scene and runs its creation pass; its starts run at the beginning of the next frame.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOp.h"

namespace eng {

class Engine;
class World;

using SceneBuilder = std::function<void(World&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    void registerScene(std::string name, int buildIndex, SceneBuilder build);
    bool hasScene(std::string_view name) const;
    bool hasScene(int buildIndex) const;

    // Unknown names or indices throw std::out_of_range at the call.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    // The op stays valid for the engine's lifetime.
    const AsyncOp& loadSceneAsync(std::string_view name);
    const AsyncOp& loadSceneAsync(int buildIndex);
    bool loadPending() const { return !requests_.empty(); }

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    int loadsCompleted() const { return loadsCompleted_; }  // scene switches so far, the first included
    // The active scene was built in the frame that is now over, or before the first: its starts run next
    // tick.
    bool activeSceneStartPending(int64_t frameCount) const {
        return loadsCompleted_ > 0 && frameCount == loadedAtFrame_;
    }

private:
    friend class Engine;
    struct Scene {
        std::string name;
        int buildIndex;
        SceneBuilder build;
    };
    struct Request {
        size_t scene;  // index into scenes_
        int64_t notBeforeFrame;
        AsyncOp* op;  // null for a plain load
    };
    const Scene& byName(std::string_view name) const;
    const Scene& byIndex(int buildIndex) const;
    void request(const Scene& s, int64_t notBeforeFrame, AsyncOp* op);
    size_t indexOf(const Scene& s) const { return size_t(&s - scenes_.data()); }

    Engine* engine_;
    std::vector<Scene> scenes_;
    std::deque<Request> requests_;
    std::deque<AsyncOp> ops_;
    std::string activeName_;
    int activeIndex_ = -1;
    int loadsCompleted_ = 0;
    int64_t loadedAtFrame_ = -1;
};

}  // namespace eng
