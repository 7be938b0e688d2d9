#pragma once
#include <vector>

// The owner of pooled objects of one kind, which takes them back and tells which are out.
template <class T>
class ICreater {
public:
    virtual ~ICreater() = default;

    virtual void Recycle(T* item) = 0;
    // The objects out of the pool right now; the list is reused by the next call.
    virtual const std::vector<T*>& GetAllCreature() = 0;
};
