#pragma once
#include "app/ClassPoolManager.h"
#include "app/Singleton.h"
#include "duel/PMLocal.h"

// The pools of the duel's message records, 50 of each made at start: a received spawn is read into a
// pooled PlumoraData and given back once its notice has been raised (listeners copy what they keep).
// Main thread only.
class PMClassPoolManger : public Singleton<PMClassPoolManger> {
    friend class Singleton<PMClassPoolManger>;

public:
    static constexpr int kPreInitCount = 50;

    ClassPoolManager<PMLocal> PMLocalPool;
    ClassPoolManager<PlumoraData> PMDataPool;

    void ClearAll();
    // Logs how many records each pool holds.
    void DebugingUsage() const;

protected:
    void OnInit() override;

private:
    PMClassPoolManger() = default;
};
