#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The root of a background skin: its back and front layers ("bg_Cube", "fg_Cube") and their positions
// as first recorded, so that the backdrop can move the layers and put them back.
class Skin_BG : public eng::Component {
    ENG_COMPONENT(Skin_BG)
public:
    Skin_BG() = default;
    Skin_BG(const Skin_BG&) = default;

    bool isInit = false;
    eng::Handle<eng::Node> bg_Cube;
    eng::Handle<eng::Node> fg_Cube;

    // Fills both layers by a depth-first search of the skin's tree (when the template is authored).
    void Find();
    // Records the four positions, once.
    void Init();

    eng::Vec3 worldPos_bg_Cube() const { return worldPos_bg_Cube_; }
    eng::Vec3 worldPos_fg_Cube() const { return worldPos_fg_Cube_; }
    eng::Vec3 localPos_bg_Cube() const { return localPos_bg_Cube_; }
    eng::Vec3 localPos_fg_Cube() const { return localPos_fg_Cube_; }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.bg_Cube, s.fg_Cube);
    }

private:
    eng::Vec3 worldPos_bg_Cube_{}, worldPos_fg_Cube_{}, localPos_bg_Cube_{}, localPos_fg_Cube_{};
};
