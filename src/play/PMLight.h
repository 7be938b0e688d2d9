#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace eng {
class Graphic;
}

// Drives the outline shake strength ("_ColShake_Strength") of a graphic's material from mStrength, which an
// animation sets; 0 from creation until the first frame.
class PMLight : public eng::Component {
    ENG_COMPONENT(PMLight)
public:
    static constexpr const char* kStrength = "_ColShake_Strength";

    PMLight() { WantUpdate(); }
    PMLight(const PMLight& other) : Component(other) {
        eng::CopyFields(*this, other);
        WantUpdate();
    }

    eng::Handle<eng::Graphic> mLightMat;  // the graphic whose material is driven
    float mStrength = 0;

    void Awake() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.mLightMat, s.mStrength);
    }

    // Sets one float parameter of a material, adding it when missing.
    static void SetFloat(eng::Graphic& graphic, const char* key, float value);
};
