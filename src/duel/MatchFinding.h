#pragma once
#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"

class TextLoading;

// The searching animation of the matchmaking panels: a magnifier wandering over its frame (a 1 s move to a
// random spot, then 1 s of rest, for as long as it is active) above an animated "Searching..." text.
class MatchFinding : public eng::Component {
    ENG_COMPONENT(MatchFinding)
public:
    MatchFinding() = default;
    MatchFinding(const MatchFinding& other) : eng::Component(other) {}

    eng::Handle<TextLoading> finLoding;
    eng::Handle<eng::Image> img_find;
    eng::Vec2 moveSize{};

    void Bind();
    void Show(const std::string& content);
    void Hide();

private:
    static eng::Routine Wander(eng::Handle<MatchFinding> self);
    eng::RoutineHandle cor_;
};
