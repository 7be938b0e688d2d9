#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace cfg {
class LevelModeItemData;
}

// A one-shot effect of the level mode (a blast, cross beams, the all-same sweep, a copter) on a pooled scene
// object. Life of an instance: idle in its pool; taken (InitSet runs OnInit on the first take only); running
// (Run); recycled (Recycle, also at every level reset while running). Timed steps look at isRun after each
// wait. Recycling twice is harmless: the pool ignores the second return. Main thread only.
class LevelModeItemBase : public eng::Component {
public:
    // Raised by every Run, after the item's own start.
    static inline eng::Event<LevelModeItemBase*> onAnyRun;

    bool isRun() const { return isRun_; }
    // Counts the runs of this instance: a timed step of an earlier run, which may still be waiting after a
    // recycle and a new take in one frame, checks Running(its run) instead of isRun.
    int runIndex() const { return runIndex_; }
    bool Running(int run) const { return isRun_ && runIndex_ == run; }
    int id() const { return id_; }
    bool isInit() const { return isInit_; }
    const cfg::LevelModeItemData* data() const { return data_; }

    // First call only: keeps the row and ties the item to the level reset.
    void InitSet(const cfg::LevelModeItemData& data);
    void Run();
    void Stop();
    // Stops, goes back to its pool (deactivated), then OnRecycle.
    void Recycle();
    void OnMainGameReset();

protected:
    LevelModeItemBase() = default;
    // A clone is a fresh instance: not initialised, not running.
    LevelModeItemBase(const LevelModeItemBase& other) : Component(other) {}

    virtual void OnInit() = 0;
    virtual void OnRun() = 0;
    virtual void OnStop() = 0;
    virtual void OnRecycle() = 0;

private:
    bool isRun_ = false;
    int runIndex_ = 0;
    int id_ = 0;
    bool isInit_ = false;
    const cfg::LevelModeItemData* data_ = nullptr;  // table rows outlive every item
    eng::Subscription onReset_;
};
