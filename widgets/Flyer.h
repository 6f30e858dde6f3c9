// Flyer: a decorative object that crosses the screen once along one of several drawn paths, at a steady
// speed, and is removed at the end.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Flyer : public eng::Component {
public:
    struct Trajectory {
        std::vector<eng::Vec2> viewportPoints;  // 0..1 across the screen

        // Each point camDistance in front of the main camera.
        std::vector<eng::Vec3> GetWorldPoints(float camDistance) const;
        static float GetLength(const std::vector<eng::Vec3>& points);

        template <class V>
        void fields(V& v) {
            v("viewportPoints", viewportPoints);
        }
    };

    float camDistance = 10;
    float speed = 1;  // world units per second
    std::vector<Trajectory> trajectories;

    void onCreate() override;

    template <class V>
    void fields(V& v) {
        v("camDistance", camDistance);
        v("speed", speed);
        v("trajectories", trajectories);
    }
};

}  // namespace game
