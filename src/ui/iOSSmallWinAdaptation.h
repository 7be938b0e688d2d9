#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Shows the layout for screens with a top inset (a notch), or the plain one, when it starts.
class iOSSmallWinAdaptation : public eng::Component {
    ENG_COMPONENT(iOSSmallWinAdaptation)
public:
    static constexpr float kMaxInset = 98;  // pixels

    iOSSmallWinAdaptation() = default;
    iOSSmallWinAdaptation(const iOSSmallWinAdaptation& other) = default;

    eng::Handle<eng::Node> main_Nor;
    eng::Handle<eng::Node> main_Ios;

    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.main_Nor, s.main_Ios);
    }
};
