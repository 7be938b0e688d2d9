#pragma once
#include "engine/canvas/CanvasScaler.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Switches its canvas scaler between fitting the width (screens narrower than the reference) and the
// height: at creation and in any frame in which the screen size changed.
class UIAdaptor : public eng::Component {
    ENG_COMPONENT(UIAdaptor)
public:
    UIAdaptor() { WantUpdate(); }
    UIAdaptor(const UIAdaptor& other) = default;

    eng::Handle<eng::CanvasScaler> m_CanvasScaler;
    int m_LastScreenWidth = 0;
    int m_LastScreenHeight = 0;

    void DoAdapt();
    // 0 (fit the width) when the screen is narrower than the reference, else 1 (fit the height).
    static float MatchFor(int screenWidth, int screenHeight, eng::Vec2 reference);

    void Awake() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.m_CanvasScaler);
    }
};
