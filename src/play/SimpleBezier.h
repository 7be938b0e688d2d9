#pragma once
#include <vector>

#include "engine/core/Math.h"

// A Bezier curve of any degree, by de Casteljau's construction.
class SimpleBezier {
public:
    // The point at t; the one point for a single point, the origin for none.
    static eng::Vec3 Beziers(std::vector<eng::Vec3> points, float t);
};
