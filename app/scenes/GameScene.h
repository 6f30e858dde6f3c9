// The game scene ("Ascentia", build index 0): the core managers, the camera with its screen fit, the main
// canvas, the loading screen and the back-key exit. Other subsystems add their objects as they are built.
#pragma once

namespace eng {
class World;
}

namespace game {

// Throws std::runtime_error (file and field named) when the scene's content cannot be read.
void buildGameScene(eng::World& world);

}  // namespace game
