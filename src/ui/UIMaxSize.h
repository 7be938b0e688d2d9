#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/task/Routine.h"

// Lets a content-sized box grow up to `max` wide, then fixes it there (the fitter is removed).
class UIMaxSize : public eng::Component {
    ENG_COMPONENT(UIMaxSize)
public:
    int max = 0;
    eng::Handle<eng::RectTransform> rectTransform;

    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rectTransform);
    }

private:
    static eng::Routine Fit(eng::Handle<UIMaxSize> self);
};
