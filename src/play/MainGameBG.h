#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"

class SkinLoader;
class Skin_BG;

// The player's chosen background behind the box. Each enable loads it one frame later; its front layer
// is lifted under trans_FG (drawn above the box) and both layers are placed at the window's height:
// customWorldY when the window set one, otherwise raised by the window's bottom offset. Each disable
// puts the layers back where the skin had them.
class MainGameBG : public eng::Component {
    ENG_COMPONENT(MainGameBG)
public:
    static constexpr float kNoCustomY = 99999;

    MainGameBG() = default;
    // The clone wires its own loader when it awakes and has shown nothing yet.
    MainGameBG(const MainGameBG& other);

    eng::Handle<SkinLoader> loader;
    eng::Handle<Skin_BG> skin_BG;
    eng::Handle<eng::Node> trans_FG;
    eng::Handle<eng::Node> trans_Ori;
    // The window's own full-field backdrop: hidden while a layered background rests over it, since drawing it
    // there is wasted; it shows again whenever the layers move off it (a shake) or go away.
    eng::Handle<eng::Node> coveredBackdrop;
    float customWorldY = kNoCustomY;
    bool isInit = false;
    eng::Vec3 curPos{};

    // Both layers take this world y (x and z kept) from now on.
    void SetCustomY(float worldY);
    // Places the layers; nothing before a background is loaded. Placing again gives the same result.
    void AdaptAuto();
    // Both layers back to their recorded world positions.
    void DeAdaptAto();
    eng::Node* GetFG() const;
    eng::Node* GetBG() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.loader, s.trans_FG, s.coveredBackdrop, s.customWorldY);
    }

private:
    void AfterLoad(eng::Node* obj);
    // Front layer back under its first parent, both layers at their recorded local positions.
    void PutBack(Skin_BG& skin);
    void ShowPlainPicture(bool on);
    void ShowCoveredBackdrop(bool on);
    static eng::Routine LoadNextFrame(eng::Handle<MainGameBG> self);

    eng::RoutineHandle loading_;
    bool layersMoved_ = false;
    // Where placing put the back layer.
    eng::Vec3 restingBack_{}, restingScale_{};
    float restingRotation_ = 0;
    bool backResting_ = false;
};
