#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "duel/GadgetPlaceholders.h"
#include "duel/IPMImgCreater.h"
#include "duel/PMLocal.h"
#include "duel/PlumoraImage.h"
#include "duel/ShowBoxModelServerData.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "play/GadgetButton.h"
#include "play/GadgetUseEnum.h"
#include "play/SkinLoader.h"

class BGSkinLoader;
class ShowGadgetBase;

// The opponent's box as a small live copy: one body per opponent piece, created, moved, merged, removed and
// blown up by the opponent side's notices and snapshots, moved by the local physics in between. It never
// sends anything. Positions arrive in the wire frame (canvas units from the box's bottom-left inner corner)
// and are clamped to the box, spawns outside levels 1 to 11 and beyond kMaxImages are dropped, so a hostile
// sender cannot flood or crash it. Main thread only.
class ShowBoxView : public eng::Component, public IPMImgCreater {
    ENG_COMPONENT(ShowBoxView)
public:
    static constexpr int kMaxImages = 200;
    static constexpr int kBoomStepMs = 100;
    static constexpr float kMaxWireSpeed = 20000;  // canvas units per second
    static constexpr float kFlightWalkTime = 0.4f;
    static constexpr float kFlightStopTime = 1.5f;
    static constexpr float kBoxRaise = 6;  // canvas units

    ShowBoxView() = default;
    ShowBoxView(const ShowBoxView& other);

    eng::Handle<SkinLoader> cloud;  // the mirrored dropper's skin
    eng::Handle<PlumoraImage> template_PlumoraImage;
    eng::Handle<eng::Node> tra_Box;  // piece parent: box units, origin at the bottom-left inner corner
    eng::Handle<eng::Node> tra_bg;   // walls and floor
    eng::Handle<eng::Node> parent_GadgetButton;
    eng::Handle<GadgetButton> template_GadgetButton;
    eng::Handle<eng::Node> template_NoGadgetButton;
    eng::Handle<eng::Node> parent_ShowGadgets;
    eng::Handle<eng::BoxCollider2D> coll_left, coll_Right, coll_Buttom;
    eng::Handle<eng::RectTransform> img_BoxBack;  // the box's picture behind the pieces
    eng::Handle<BGSkinLoader> bgSkinLoader;       // the frame's background, handed over by Panel_Box

    // The frame of the opponent's box, given by the duel window: the wire's canvas units per box unit, the
    // inner size in box units, and this copy's world scale against the player's own box.
    float netScale = 1;
    eng::Vec2 boxSize{1, 1};
    float physicsRatio = 1;
    // What a merge shows outside the view: the opponent's "+N s", its combo counter and the score flight.
    std::function<void(int seconds)> onBonusSeconds;
    std::function<void(int level)> onComboLevel;
    std::function<eng::Node*()> scoreTarget;
    std::function<void()> onScoreLanded;

    std::map<std::string, eng::Handle<GadgetButton>> gadgetButtonDic;
    std::map<std::string, eng::Handle<ShowGadgetBase>> showGadgetDic;
    std::map<cfg::SkinType, PlumoraSkinSave> skinData;
    int mergeTime = 0;  // the opponent's bonus seconds as last reported
    int addTime = 0;    // the seconds of the last bonus shown

    // Fits the copy to a box of `size` box units at `unit` canvas units each, centred in the view: the
    // picture, the walls and floor, and the dropper above.
    void Layout(eng::Vec2 size, float unit);
    // Prepares the view for one duel and binds the handlers to the opponent's event hub.
    void SetData(PMEvent& hub, const MatchData& match);
    void SetBGSkin(eng::Handle<BGSkinLoader> loader) { bgSkinLoader = std::move(loader); }
    int PlaceholderCount() const;
    // The skin id the copy shows for a level: the opponent's, else the default with a warning.
    int SkinIdForLevel(int level);

    void OnGameStart() {}
    void GameBoxViewEnd(std::function<void()> onEnd);
    void UpdateLocal(std::map<std::string, PMLocal>& map);
    void OnPlumoraGenerate(const PlumoraData& data, bool isNew);
    void OnPlumoraMerge(const std::string& otherID, const std::string& selfID, int reportedMergeTime);
    void OnPlumoraDestroy(const std::string& id);
    void OnGadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum phase, eng::Vec2 pos);

    std::map<std::string, eng::Handle<PlumoraImage>>& GetPMImgs() override { return imgs; }
    void Recycle(PlumoraImage* image) override;
    void Recycle(const std::string& id) override;

    // Wire frame to box units, clamped to the box (a little above it for the dropper).
    eng::Vec2 ToLocal(eng::Vec2 wire) const;
    eng::Vec2 ToWorldVelocity(eng::Vec2 wire) const;
    eng::Task<void>& BoomTask() { return boomTask_; }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cloud, s.template_PlumoraImage, s.tra_Box, s.tra_bg, s.parent_GadgetButton, s.template_GadgetButton,
                 s.template_NoGadgetButton, s.parent_ShowGadgets, s.coll_left, s.coll_Right, s.coll_Buttom,
                 s.img_BoxBack, s.bgSkinLoader, s.netScale, s.boxSize, s.physicsRatio);
    }

protected:
    void OnDestroy() override;

private:
    void ClearImages();
    void SetUpGadgets(const MatchData& match);
    static eng::Task<void> Boom(eng::Handle<ShowBoxView> self, std::vector<eng::Handle<PlumoraImage>> pieces,
                                std::function<void()> onEnd);

    std::map<std::string, eng::Handle<PlumoraImage>> imgs;
    std::unique_ptr<GObjPool_WithPopList<PlumoraImage>> pool_Images;
    std::unique_ptr<GObjPool_WithPopList<GadgetButton>> pool_GadgetButton;
    GadgetPlaceholders pool_NoGadgetButton;
    eng::Task<void> boomTask_;
    int generation_ = 0;  // one per duel: stale explosions stop
};
