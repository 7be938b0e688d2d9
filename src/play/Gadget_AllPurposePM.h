#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "play/AllPurposePM.h"
#include "play/GadgetBase.h"
#include "play/ICreater.h"
#include "play/IPMDropHandler.h"

// The all-purpose piece gadget: Run loads its special item into the dropper and opens the drag overlay,
// whose taps and drags steer the dropper. A lasting use: `Used` and `Start` when the item is dropped,
// `Update` every frame while it is live, `End` when it has merged. Cancel in the overlay unloads the item
// and pays nothing. A new game (Refresh) takes the item back from wherever it is and reports nothing.
class Gadget_AllPurposePM : public GadgetBase, public ICreater<AllPurposePM>, public IPMDropHandler {
    ENG_COMPONENT(Gadget_AllPurposePM)
public:
    // How the overlay's opening grows so that it also takes in the dropper above the box.
    static constexpr float kMaskRaise = 0.3f * 192.0f;  // canvas units (0.3 world units of the design)
    static constexpr float kMaskGrow = 140;             // canvas units

    Gadget_AllPurposePM() { WantUpdate(); }
    Gadget_AllPurposePM(const Gadget_AllPurposePM& other) : GadgetBase(other) {
        eng::CopyFields(*this, other);
        WantUpdate();
    }

    eng::Handle<AllPurposePM> allPurpose;  // the special item, a child of the template
    std::vector<AllPurposePM*> temp;

    void SetData(const GadgetSetData& setData, int remainingUse) override;
    void Refresh() override;
    void Run() override;
    void Stop() override;
    void OnInit() override {}

    void Recycle(AllPurposePM* item) override;
    const std::vector<AllPurposePM*>& GetAllCreature() override;

    void OnPMDrop(Plumora*, eng::Vec3, eng::Vec2) override {}
    void OnCustomPMDrop(ICloudDroper* droper, eng::Vec3 worldPos, eng::Vec2 localPos) override;

    void OnClick(eng::Vec2 position);
    void OnDrag(eng::Vec2 movement, eng::Vec2 position);
    void OnBeginDrag(eng::Vec2 position);
    void OnEndDrag(eng::Vec2 position);
    void UnloadCustom();

    void OnHitAllPurposePM(Plumora* piece);

    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.allPurpose);
    }

private:
    void StopWaitSound();
    eng::Vec3 InBox(eng::Vec3 world) const;

    bool bound_ = false;
};
