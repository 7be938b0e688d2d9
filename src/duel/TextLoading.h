#pragma once
#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"

// A text with growing dots: the message followed by one, two, three and then no dots, one step every
// 0.3 s of game time while active. The dots are kept between showings.
class TextLoading : public eng::Component {
    ENG_COMPONENT(TextLoading)
public:
    static constexpr float kStepSeconds = 0.3f;

    TextLoading() = default;
    TextLoading(const TextLoading& other) : eng::Component(other), message(other.message), point(other.point) {}

    eng::Handle<eng::Text> text;
    std::string message;
    std::string point;

    void Show(std::string content);
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static eng::Routine Dots(eng::Handle<TextLoading> self);
    eng::RoutineHandle dots_;
};
