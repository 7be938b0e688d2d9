#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Sizes its rectangle to the followed one plus a margin whenever the followed rectangle changes size:
// once when it starts (isOnlyRunOnStart), or checked every frame.
class UISizeFollow : public eng::Component {
    ENG_COMPONENT(UISizeFollow)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    UISizeFollow() { WantUpdate(); }
    UISizeFollow(const UISizeFollow& other) = default;

    bool isOnlyRunOnStart = false;
    Axis axis = Axis::Horizontal;
    float leftRightSpace = 0;
    float topBottomSpace = 0;
    eng::Handle<eng::RectTransform> follow;
    eng::Rect followerRect{};  // the followed rectangle as last measured
    eng::Handle<eng::RectTransform> rectTransform;

    void Refresh();

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.follow, s.rectTransform);
    }
};
