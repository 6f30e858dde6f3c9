/*
 * Sends its object once along a randomly picked path and destroys it at the end. onCreate does it
 * all: viewport points become world points as the camera stands at that moment, their length gives
 * the duration, and a tween does the moving. Without trajectories, points, a positive speed or a
 * main camera, the object stays where it is.
 */
#include "widgets/Flyer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace game {

std::vector<eng::Vec3> Flyer::Trajectory::GetWorldPoints(float camDistance) const {
    std::vector<eng::Vec3> points;
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return points;
    points.reserve(viewportPoints.size());
    for (eng::Vec2 p : viewportPoints)
        points.push_back(camera->viewportToWorldPoint({p.x, p.y, camDistance}));
    return points;
}

// Adds up the straight segments: (0,0,0), (3,0,0), (3,4,0) give 3 + 4 = 7, and fewer than two
// points give 0.
float Flyer::Trajectory::GetLength(const std::vector<eng::Vec3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += distance(points[i - 1], points[i]);
    return length;
}

void Flyer::onCreate() {
    if (trajectories.empty() || speed <= 0) return;
    const int pick = world().engine().random().range(0, int(trajectories.size()));
    const std::vector<eng::Vec3> points = trajectories[size_t(pick)].GetWorldPoints(camDistance);
    if (points.empty()) return;
    const float length = Trajectory::GetLength(points);
    transform().setPosition(points.front());
    // The callback holds a Ref and checks it, rather than keeping a bare pointer to an object that
    // may be gone.
    eng::Ref<eng::SceneObject> self(&object());
    eng::PathOptions path;
    path.resolution = 10;
    // The tween dies with the object, so an early removal simply stops the flight.
    eng::tw::catmullRomPath(transform(), points, length / speed, path)
        .ease(eng::Ease::Linear)
        .onComplete([self] {
            if (eng::SceneObject* o = self.get()) o->world().destroy(*o);
        });
}

}  // namespace game
