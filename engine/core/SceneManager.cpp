/*
 * Keeps the table of registered scenes and queues requests to switch between them. Both kinds of
 * load look the scene up first and then append a request holding its index and the earliest frame
 * for the switch; nothing is built here. An asynchronous load also attaches an op for the caller
 * to poll.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace eng {

void SceneManager::registerScene(std::string name, int buildIndex, SceneBuilder build) {
    for (Scene& s : scenes_) {
        // A match on either index or name replaces the entry in place. Positions therefore do not
        // shift, and a request already queued by index then refers to the new registration.
        if (s.buildIndex == buildIndex || s.name == name) {
            s = {std::move(name), buildIndex, std::move(build)};
            return;
        }
    }
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

bool SceneManager::hasScene(std::string_view name) const {
    for (const Scene& s : scenes_)
        if (s.name == name) return true;
    return false;
}

bool SceneManager::hasScene(int buildIndex) const {
    for (const Scene& s : scenes_)
        if (s.buildIndex == buildIndex) return true;
    return false;
}

const SceneManager::Scene& SceneManager::byName(std::string_view name) const {
    for (const Scene& s : scenes_)
        if (s.name == name) return s;
    throw std::out_of_range("No scene named '" + std::string(name) + "' is registered");
}

const SceneManager::Scene& SceneManager::byIndex(int buildIndex) const {
    for (const Scene& s : scenes_)
        if (s.buildIndex == buildIndex) return s;
    throw std::out_of_range("No scene with build index " + std::to_string(buildIndex) + " is registered");
}

void SceneManager::request(const Scene& s, int64_t notBeforeFrame, AsyncOp* op) {
    // indexOf() subtracts addresses, so s must be an element of scenes_ itself, as byName() and
    // byIndex() return, and not a copy.
    requests_.push_back({indexOf(s), notBeforeFrame, op});
}

void SceneManager::loadScene(int buildIndex) {
    request(byIndex(buildIndex), engine_->time().frameCount(), nullptr);
}

void SceneManager::loadScene(std::string_view name) {
    request(byName(name), engine_->time().frameCount(), nullptr);
}

const AsyncOp& SceneManager::loadSceneAsync(std::string_view name) {
    // The lookup may throw, so it comes before the op is created and a failed call leaves nothing
    // behind.
    const Scene& s = byName(name);
    AsyncOp& op = ops_.emplace_back();
    // Never in the requesting frame: the switch happens at the end of the next one at the earliest.
    request(s, engine_->time().frameCount() + 1, &op);
    return op;
}

const AsyncOp& SceneManager::loadSceneAsync(int buildIndex) {
    const Scene& s = byIndex(buildIndex);
    // Appending to a deque does not move its elements, so references returned by earlier calls
    // stay valid.
    AsyncOp& op = ops_.emplace_back();
    request(s, engine_->time().frameCount() + 1, &op);
    return op;
}

}  // namespace eng
