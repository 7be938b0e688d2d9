#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "engine/tween/Tween.h"

// A loading overlay that fades in over the screen with a message and dots ("·", "··", "···", none, one
// step every 0.3 s of game time while shown). Nothing in the game opens it; it stands ready in the
// matchmaking window.
class OnlineLoading : public eng::Component {
    ENG_COMPONENT(OnlineLoading)
public:
    static constexpr float kDotSeconds = 0.3f;
    static constexpr float kShownAlpha = 0.4f;
    static constexpr float kHideSeconds = 0.3f;

    OnlineLoading() = default;
    OnlineLoading(const OnlineLoading& other)
        : eng::Component(other), message(other.message), _loadMessage(other._loadMessage) {
        eng::CopyFields(*this, other);
    }

    eng::Handle<eng::Image> mask;
    eng::Handle<eng::Text> text;
    std::string message;

    // The dots after the message; setting them shows the message with them.
    const std::string& loadMessage() const { return _loadMessage; }
    void loadMessage(std::string dots);

    void Show(std::string content, float time);
    // Fades the mask in to kShownAlpha over `time` seconds.
    void Show(float time);
    // Fades out, then deactivates and runs `end`.
    void Hide(std::function<void()> end = {});

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.mask, s.text);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static eng::Routine Dots(eng::Handle<OnlineLoading> self);
    std::string _loadMessage;
    eng::Tween tween;
    eng::RoutineHandle dots_;
};
