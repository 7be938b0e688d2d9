#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "level/BuffBase.h"
#include "level/IBuffHandler.h"

class IBuffable;

// The single merge-buff slot of a level piece: giving it another buff replaces the first. Main thread only.
class MergeBuffHandler : public eng::Component, public IBuffHandler {
    ENG_COMPONENT(MergeBuffHandler)
public:
    MergeBuffHandler() = default;
    // A clone holds nothing and has no owner until its InitSet.
    MergeBuffHandler(const MergeBuffHandler& other) : eng::Component(other) {}

    // Raised when the slot ends up empty.
    std::function<void()> onRemoveAllBuff;

    int count() const { return buff ? 1 : 0; }
    void InitSet(IBuffable* owner, eng::Node* buffTrans);

    void AddBuff(int id) override;
    void AddBuff(BuffBase* buffBase) override;
    void RemoveAll();
    void RemoveBuff(int id) override;
    void RemoveBuff(BuffBase* buffBase) override;
    BuffBase* GetBuff() const { return buff.Get(); }

private:
    void Attach(BuffBase* b, bool returnUnfit);
    void Release();

    IBuffable* buffOwner = nullptr;  // the owning piece, which outlives its containers
    eng::Handle<eng::Node> buffTrans;
    eng::Handle<BuffBase> buff;
};
