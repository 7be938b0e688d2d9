#pragma once
#include <memory>
#include <vector>

#include "config/AnimationCurConfig.h"
#include "engine/task/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace eng {
class Component;
}

// The short overshooting scale of a counter or a flying icon: every frame for `scaleAniTime` seconds the
// host's scale follows the curve at timer / scaleAniTime; a new pop stops the running one (and every other
// routine of the host). Nothing happens while the host is inactive.
class ScalePopAnim {
public:
    float scaleAniTime = 0.5f;
    float timer = 0;
    std::shared_ptr<const eng::AnimationCurve> curve;
    // The smallest scale drawn: a counter (1) bulges and settles, where a flying icon (0) pops in from nothing;
    // a counter that starts from nothing at every arriving coin keeps shrinking to a dot.
    float minScale = 0;

    // A designer curve; without keys a plain 0 -> 1.15 -> 1 pop, so a missing asset still shows the arrival.
    static std::shared_ptr<const eng::AnimationCurve> MakeCurve(const std::vector<CurveKey>& keys);
    // The named curve of the loaded AnimationCurConfig ("overshoot", "overshoot_Bigger", "acceleration").
    static std::shared_ptr<const eng::AnimationCurve> DesignerCurve(const char* name);

    // Returns whether it started.
    bool Play(eng::Component& host);
    int plays = 0;  // pops started so far (diagnostics and tests)

private:
    static eng::Routine Run(ScalePopAnim* self, eng::Component* host);
};
