#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

class SkinLoader;

// The background slot of the opponent's frame: a back layer behind the mirrored box and a front layer
// shown above its pieces (under trans_FG), which the shake replay moves. A background loaded as a scene
// object brings its own "bg_Cube" and "fg_Cube"; a picture background shows in the slot's image, and the
// frame's own two layers (set in the template) stay in use. Main thread only.
class BGSkinLoader : public eng::Component {
    ENG_COMPONENT(BGSkinLoader)
public:
    static constexpr float kBG1Scale = 1.5f;
    static constexpr float kBG1Raise = 350;  // canvas units of a full-screen background
    static constexpr float kFullWidth = 1080;  // the width a background's layers are laid out for

    BGSkinLoader() = default;
    BGSkinLoader(const BGSkinLoader& other);

    eng::Handle<SkinLoader> skinLoader;  // the slot on this node
    eng::Handle<eng::Node> trans_FG;     // shows the front layer above the pieces
    eng::Handle<eng::Node> trans_Ori;    // where the front layer came from
    eng::Handle<eng::Node> fg_Cube;
    eng::Handle<eng::Node> bg_Cube;
    // The frame's height against a full-screen background: the raise of "bg1" follows it.
    float frameScale = 1;

    void Load(int skinID);
    eng::Node* GetFG() const { return fg_Cube.Get(); }
    eng::Node* GetBG() const { return bg_Cube.Get(); }

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.skinLoader, s.trans_FG, s.trans_Ori, s.fg_Cube, s.bg_Cube, s.frameScale);
    }

private:
    void AfterLoadObject(eng::Node* loaded);
    void AfterLoad();
    bool hooked_ = false;
};
