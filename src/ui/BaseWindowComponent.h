/*
 * Stores handles to a canvas and a raycaster that a derived class fills, and resolves them anew at
 * each accessor call, so callers must allow for null.
 */
#pragma once
#include "engine/canvas/Canvas.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Base of every window: its own canvas and raycaster, found by BaseWindow::Init.
class BaseWindowComponent : public eng::Component {
public:
    eng::Canvas* panelCanvas() const { return m_PanelCanvas.Get(); }
    eng::GraphicRaycaster* panelRaycaster() const { return m_PanelRaycaster.Get(); }

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    friend struct eng::CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        // Field list for the clone remap: a handle left out would not go through the map in
        // RemapReferences.
        return v(s.m_PanelCanvas, s.m_PanelRaycaster);
    }

protected:
    BaseWindowComponent() = default;
    BaseWindowComponent(const BaseWindowComponent&) = default;

    eng::Handle<eng::Canvas> m_PanelCanvas;
    eng::Handle<eng::GraphicRaycaster> m_PanelRaycaster;
};
