#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ui/GLoadBar.h"

// The first-loading canvas of the first scene: a progress bar over the splash picture, drawn above every
// window until the start-up sequence hides it.
class Canvas_FirstLoading : public eng::Component {
    ENG_COMPONENT(Canvas_FirstLoading)
public:
    // Kept out of the window manager's search for a UI root.
    static constexpr const char* kTag = "FirstLoading";
    static constexpr int kSortingOrder = 30000;

    eng::Handle<GLoadBar> gLoadBar;

    // Builds the canvas (splash, title, bar at 0) at the scene's root.
    static Canvas_FirstLoading* Build();

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.gLoadBar);
    }
};
