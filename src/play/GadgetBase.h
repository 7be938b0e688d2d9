#pragma once
#include <functional>

#include "app/IObjInit.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "play/GadgetSetData.h"
#include "play/GadgetUseEnum.h"

namespace cfg {
class GadgetData;
}
class Plumora;

// Base of the gadgets: one-shot tools the player turns on the box. A gadget object comes from
// GadgetLoadHelper's pool of its row, gets its GadgetSetData from a host (SetData ends in Stop), is
// refreshed at every new game and stopped when the game ends. Run opens the gadget's overlay; the gadget
// reports the phases of a use through Use, which counts it and raises onUse for the host.
// Main thread only.
class GadgetBase : public eng::Component, public IObjInit {
public:
    using UseCallback = std::function<void(bool success, GadgetUseEnum phase, const cfg::GadgetData* row,
                                           Plumora* piece, eng::Vec3 position)>;
    static constexpr int kUnlimited = -1;

    GadgetBase() = default;
    GadgetBase(const GadgetBase& other) : Component(other), remainingUse_(other.remainingUse_) {}

    UseCallback onUse;
    GadgetSetData data;

    int remainingUse() const { return remainingUse_; }
    bool isRun() const { return isRun_; }
    // The record's row, or null while no record is set.
    const cfg::GadgetData* GadgetData() const { return data.GadgetData; }

    void Init() override { OnInit(); }
    virtual void SetData(const GadgetSetData& setData, int remainingUse);
    virtual void Refresh() {}
    // Base: running when uses are left and not yet running.
    virtual void Run();
    virtual void Stop() { isRun_ = false; }
    virtual void OnInit() = 0;

    void SetRemainingUse(int uses) { remainingUse_ = uses; }
    // Counts a `Used` (uses left above 0 go down by one; none left logs) and tells the host.
    void Use(bool success, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* piece, eng::Vec3 position);

protected:
    void SetRun(bool run) { isRun_ = run; }

private:
    int remainingUse_ = kUnlimited;
    bool isRun_ = false;
};
