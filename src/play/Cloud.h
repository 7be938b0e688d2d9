#pragma once
// How a window lays the dropper out:
// - One node carries Cloud; the dropper input moves this node sideways. It must lie in the box's space
//   (a child of the box container, or any node of the same world scale), so that a piece keeps its size
//   when it moves from the dropper into the box.
// - Children of the dropper node:
//   - generatePoint: where the waiting piece (and a loaded special item) hangs, as its child;
//   - line_Start: a RectTransform just below generatePoint where the aim line begins;
//   - img_Line: an Image with its pivot at the top centre (0.5, 1), hidden at first; its height is the
//     distance down to what the aim ray hits;
//   - a SkinLoader (cloudSkinLoader) that draws the dropper's skin.
// - tans_PlumoraParent: the box container (the node with Collider_Wall), parent of the pool and of every
//   dropped and landed piece.
// - lineLayerMask: the landed-piece layer and the walls' layer.
// The window calls InitSet(piece template) once, then Refresh at every new game, or, to continue a saved
// game, PlumorasReader::InstantiatePlumoras followed by Reload(now, next).
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "app/Timer_Stopwatch.h"
#include "engine/canvas/Image.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Hook.h"
#include "engine/core/Math.h"
#include "engine/core/VectorPool.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "play/ICloudDroper.h"
#include "play/IPMDropHandler.h"
#include "play/IPlumoraCreater.h"
#include "play/Plumora.h"
#include "player/FruitData.h"

class SkinLoader;

// The dropper above a box: owns the box's piece pool, holds the waiting piece and the next level, drops
// the waiting piece once its cool-down is over and makes the next one half a cool-down later. It can hold
// one special item for a single drop instead, draws the aim line and answers queries about the box.
// Main thread only.
class Cloud : public eng::Component, public IPlumoraCreater {
    ENG_COMPONENT(Cloud)
public:
    static constexpr int curMaxLevel = 5;       // levels the next-level pick chooses from
    static constexpr float StartSpeed = -4.0f;  // vertical speed of a dropped object, world units/s
    static constexpr float kPopInTime = 0.2f;   // scale 0 -> 1 of a new waiting piece or item
    static constexpr int kPiecesAhead = 64;     // pieces built ahead for a game: a full box late in one

    // The draw r in 1..sum of a next-level pick is a generator seeded with the hash of a fresh GUID, new for
    // every pick (so --seed replays it). Test input only, which the game never installs: a test that must
    // have particular levels dropped answers the draw here.
    static inline eng::Hook<int(int sum)> pickDraw{"Cloud::pickDraw", eng::HookNeed::Optional};

    Cloud();
    // A clone keeps the designer settings and references, none of the running state or subscribers.
    Cloud(const Cloud& other);
    ~Cloud() override;

    eng::Event<int, int> onAddNewPlumora;  // now level, next level
    eng::Event<Plumora*> onDropPlumora;
    eng::Event<ICloudDroper*> onDropCustomPlumora;
    eng::Event<int, eng::Vec3> onMerge;  // merged level, absorbed piece's world position
    eng::Event<const std::string&, const std::any&> onTriggerCustomDroper;
    eng::Event<Plumora*> afterMergeCreatePM;  // the new piece of a merge, after its pop-in
    eng::Event<> onDropPlumoraComplete;       // raised by the level mode's dropper only

    bool isAutoLoadSkin = true;
    bool isPlayDropSound = true;  // off for a box the player does not play (the computer opponent's)
    bool isReady = false;         // the drop cool-down is over
    eng::Handle<eng::Node> generatePoint;
    eng::Handle<eng::Node> tans_PlumoraParent;
    eng::Handle<Plumora> _tempPlumora;  // the waiting piece
    eng::Handle<Plumora> template_Plumora;
    std::unique_ptr<GObjPool_WithPopList<Plumora>> gObjPool;
    ICloudDroper* customDroper = nullptr;
    int _bubbleNextLvl = 1;
    eng::LayerMask _lineLayerMask = 0;
    eng::Handle<eng::Image> img_Line;
    eng::Handle<eng::Node> line_Start;
    eng::Handle<SkinLoader> cloudSkinLoader;
    std::vector<IPMDropHandler*> pMDropHandlers;
    std::unique_ptr<Timer_Stopwatch> timer_Stopwatch_Cloud;
    std::optional<eng::RaycastHit2D> hit;
    std::vector<Plumora*> plumoras_Temp;
    std::vector<eng::Node*> sceneObjects_Temp;

    eng::LayerMask lineLayerMask() const { return _lineLayerMask; }
    void lineLayerMask(eng::LayerMask mask) { _lineLayerMask = mask; }

    Plumora* GetANewPM(eng::Node* parent) override;
    std::vector<Plumora*> GetAllPMs() override;
    std::vector<Plumora*> GetAllPMs_InContainer() override;
    void Reload(ICloudDroper* item) override;
    void UnloadCustom(ICloudDroper* item) override;
    ICloudDroper* GetCustomLoaded() override { return customDroper; }
    void RecyclePM(Plumora* pm, bool isMerge) override;
    Plumora* GetNowPM() override { return _tempPlumora.Get(); }
    void RecyclePM(Plumora* pm) override;
    // A new game in this box.
    virtual void Refresh();
    // Makes the waiting piece of the next level; nothing when one is waiting.
    virtual void AddPlumora();
    virtual void _DropPM();
    // Half a cool-down after a drop: the next waiting piece, a new next level and onAddNewPlumora.
    virtual eng::Routine _CreatePlumora();
    virtual void BeforeInitSet() {}
    virtual void AfterInitSet() {}
    virtual void BeforeUpdate() {}
    virtual void AfterUpdate() {}

    // Once per window, before anything else: the pool of `templatePm` under tans_PlumoraParent and the
    // cool-down, which starts at once (the first drop also waits one cool-down).
    void InitSet(Plumora* templatePm);
    // The waiting piece becomes a new one of level `now`, the next level `next`; onAddNewPlumora(now, next).
    void Reload(int now, int next);
    // As above, keeping the current next level.
    void Reload(int now);
    // A new next level (picked or given); no event.
    void RefreshNextPM();
    void RefreshNextPM(int next) { _bubbleNextLvl = next; }
    // The next-level pick: levels 1..curMaxLevel weighted by GlobalDataManager::EvaluateRand; 0 when the
    // weights run out.
    int _GetPlumoraLevel();

    // The only way to drop; false (and nothing changed) outside `playing`, during the cool-down or with
    // no waiting piece.
    bool DropPM();
    void AddIPMDropHandler(IPMDropHandler* handler);
    void RemoveIPMDropHandler(IPMDropHandler* handler);
    void RemoveIAllPMDropHandler() { pMDropHandlers.clear(); }

    // Only the onMerge forwarding, for pieces made outside the pool (the level mode's props).
    void SetPMOnMergeAction(Plumora* pm);
    // Every live piece back to the pool, last taken first.
    void RecycleAll();
    GObjPool_WithPopList<Plumora>* GetObjPool() { return gObjPool.get(); }

    // Landed pieces (live, on the landed layer, not the waiting piece) in live-list order, and those with
    // the highest and the lowest top edge (anchored y + height / 2; the earlier piece wins a tie). The
    // list is reused by the next call.
    struct HighestPM {
        const std::vector<Plumora*>& plumoras;
        Plumora* highest;
        Plumora* lowest;
    };
    HighestPM GetPMs_HighestPM();
    // The saved box: one record per landed piece, in live-list order; a piece in the middle of a merge is
    // saved as the piece the merge makes (none for two top-level pieces).
    std::vector<FruitData> GetFruitDatas();
    // The same into `out`, whose storage is kept (the periodic save's).
    void GetFruitDatas(std::vector<FruitData>& out);
    // The live pieces on the landed-piece layer, the waiting one left out (those GetFruitDatas saves).
    int CountLandedPMs();

    // Casts straight down from line_Start; on a hit the line reaches down to it and shows. A miss leaves
    // the line as it was.
    void ShowTargetLine();
    void HideTargetLine();

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.isAutoLoadSkin, s.isPlayDropSound, s.generatePoint, s.tans_PlumoraParent, s.template_Plumora,
                 s._lineLayerMask, s.img_Line, s.line_Start, s.cloudSkinLoader);
    }

protected:
    // A pending _CreatePlumora no longer applies (a new game, or a reload that set the levels itself).
    void StopCreatePlumora();
    void PlayMergeEffect(int level, eng::Vec3 worldPos) const;
    // The waiting piece or a loaded item pops in at generatePoint.
    void PopIn(eng::Node* node);
    void ForgetIfWaiting(Plumora* pm);
    void WirePiece(Plumora* pm);

    eng::RoutineHandle createRoutine_;
    eng::VectorPool<IPMDropHandler*> dropWalks_;  // a drop's copy of the handlers, kept between drops
};
