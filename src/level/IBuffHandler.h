#pragma once

class BuffBase;

// A container of buffs on one owner.
class IBuffHandler {
public:
    virtual ~IBuffHandler() = default;
    virtual void AddBuff(int id) = 0;
    virtual void AddBuff(BuffBase* buffBase) = 0;
    virtual void RemoveBuff(int id) = 0;
    virtual void RemoveBuff(BuffBase* buffBase) = 0;
};
