#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "play/CusPosCircleCtr.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng
class Plumora;
class Plumora_Level;
class SkinLoader;
class Skin_Plumora;

// Where the waiting piece could start a combo: circles a reachable buffed partner of the waiting piece, or
// the longest chain of touching pieces of rising levels that starts at its level, puts a pulsing line on
// the chain's start and lets a faded copy of the waiting piece bob above it for ani_PI_Num half turns. Lives
// in the box's space (a child of the piece container), so circles are in box units. The level window calls
// TryHint when the player has been idle for a while. Main thread only.
class PMComboHint : public eng::Component {
    ENG_COMPONENT(PMComboHint)
public:
    static constexpr int kMaxChain = 5;
    // Margins in box units: around a piece when looking for its next link, and around a circled piece.
    static constexpr float kSearchMargin = 0.3f;
    static constexpr float kCircleMargin = 0.2f;
    static constexpr float kRayLift = 0.01f;

    PMComboHint() { WantUpdate(); }
    PMComboHint(const PMComboHint& other);

    bool isAwake() const { return isAwake_; }
    int ani_PI_Num = 3;
    float ani_Speed = 1;
    float ani_Timer = 0;
    eng::Handle<CusPosCircleCtr> cusPosCircleCtr;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Handle<eng::Image> img_TipLine;
    eng::Handle<SkinLoader> skin_TipPM;
    eng::Handle<Skin_Plumora> skin;
    eng::LayerMask _lineLayerMask = 0;
    std::vector<eng::Handle<Plumora_Level>> tempList_FindCombos;
    eng::Handle<Plumora_Level> tempHighPM;  // the chain's start while shown

    // Chooses and starts a hint for the box's pieces and the waiting piece (which may be null), or hides it.
    void TryHint(const std::vector<Plumora*>& pieces, Plumora* cloudNowPM);
    void StopHint();
    // The chain of rising levels from `piece`: far end first, `piece` last, at most kMaxChain pieces.
    std::vector<Plumora_Level*> FindCombos(Plumora_Level* piece) const { return FindCombos(piece, 1, kMaxChain); }
    std::vector<Plumora_Level*> FindCombos(Plumora_Level* piece, int nowIndex, int maxIndex) const;
    bool IsBlockedAbove(const Plumora* shooter, const Plumora* target) const;
    void StartAnimation(const std::vector<Plumora_Level*>& list, Plumora* cloudNowPM);
    void ResetShow();
    void ResetHide();
    bool IsShowing() const { return running_; }

    void Find();
    void Awake() override;
    void OnEnable() override { ResetHide(); }
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.ani_PI_Num, s.ani_Speed, s.cusPosCircleCtr, s.canvasGroup, s.img_TipLine, s.skin_TipPM,
                 s._lineLayerMask);
    }

private:
    bool Eligible(Plumora_Level* pm, Plumora* shooter) const;
    void Step(float deltaTime);

    bool isAwake_ = false;
    bool running_ = false;
};
