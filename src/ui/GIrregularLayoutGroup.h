#pragma once
#include "engine/canvas/LayoutInterfaces.h"
#include "engine/canvas/RectOffset.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Arranges children of different sizes in wrapping rows (create and sort horizontal), wrapping columns
// (both vertical) or columns aligned by rows (create vertical, sort horizontal), and with isAutoSize gives
// itself the size the children need on the other axis. Children are placed by their anchored position at
// their centre, measured from the group's top-left corner.
class GIrregularLayoutGroup : public eng::Component, public eng::ILayoutGroup {
    ENG_COMPONENT(GIrregularLayoutGroup)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    eng::Handle<eng::RectTransform> rectTransform;
    Axis createAxis = Axis::Horizontal;
    Axis sortAxis = Axis::Horizontal;
    eng::RectOffset padding;
    float spacing = 10;
    bool isAutoSize = true;

    // Runs for the horizontal and again for the vertical layout pass.
    void Calculate();

    void SetLayoutHorizontal() override { Calculate(); }
    void SetLayoutVertical() override { Calculate(); }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rectTransform);
    }

private:
    eng::RectTransform* Own();
    void SetDirty();
};
