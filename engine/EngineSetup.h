// installStandardSystems: plugs the engine's standard systems into an engine, in the order their phases must run
// within a frame: input first (its frame state feeds physics steps, pointer hooks and UI clicks), then physics,
// the UI canvas, tweens and audio. The executable and the scenario tests use the same set.
#pragma once

#include <memory>

namespace eng {

class Engine;
class InputSource;

void installStandardSystems(Engine& engine, std::unique_ptr<InputSource> input);

}  // namespace eng
