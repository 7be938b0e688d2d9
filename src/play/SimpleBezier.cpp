/*
 * Blends neighbouring points pairwise until one is left: 0, 10, 20 at t = 0.5 become 5, 15, then
 * 10.
 */
#include "play/SimpleBezier.h"

eng::Vec3 SimpleBezier::Beziers(std::vector<eng::Vec3> points, float t) {
    if (points.empty()) return {};
    while (points.size() > 1) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i) points[i] = points[i] * (1 - t) + points[i + 1] * t;
        points.pop_back();
    }
    return points.front();
}
