#pragma once
#include <cstdint>

#include "engine/canvas/ScrollRect.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// A "there is more below" hint on a scroll view: shown while the view is at or near its top (vertical
// position at least 0.9) and the content is taller than the viewport.
class ScrollDragTip : public eng::Component {
    ENG_COMPONENT(ScrollDragTip)
public:
    static constexpr float kNearTop = 0.9f;

    ScrollDragTip() { WantUpdate(); }
    ScrollDragTip(const ScrollDragTip& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Node> obj_Tip;
    eng::Handle<eng::ScrollRect> scrollRect;

    void Evaluate(eng::Vec2 position);

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.obj_Tip, s.scrollRect);
    }

private:
    eng::Subscription token_;
    std::int64_t startFrame_ = -1;  // the first look waits one frame after the start
};
