#pragma once
#include "level/BuffBase.h"
#include "level/IBuffable.h"

// A buff bound to the owner interface T it needs (IBuff_Merge_PMLevel, IBuff_Frozen): it attaches only to
// owners that implement T.
template <class T>
class BuffBaseAdapted : public BuffBase {
protected:
    BuffBaseAdapted() = default;
    BuffBaseAdapted(const BuffBaseAdapted& other) = default;

    SetDataResult AdaptedSetData(IBuffable* iBuff) override {
        T* owner = dynamic_cast<T*>(iBuff);
        if (!owner) return {false, T::kInterfaceName};
        OnSetData(owner);
        return {true, ""};
    }
    virtual void OnSetData(T* ibuff) = 0;
};
