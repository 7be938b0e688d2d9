#pragma once
#include "level/MapPropItemBase.h"

// Enlarges merges made beside it: the piece such a merge makes is pushed one level further in the level's
// merge direction, unless it already is a target piece. Each merge beside it credits its own target. Weapons
// leave it alone; it never dies.
class MagnifyingGlass : public MapPropItemBase {
    ENG_COMPONENT(MagnifyingGlass)
public:
    MagnifyingGlass() = default;
    MagnifyingGlass(const MagnifyingGlass& other) : MapPropItemBase(other) {}

    void OnExcute(Plumora_Level* plumora_Level) override;
    void Kill() override { CompleteTask(); }
    void Hurt(const Damage& /*damage*/) override {}

    // The merge's new piece may merge at once only when it is a target piece; otherwise it waits for the change.
    void OnCreatNewPlumora(Plumora_Level* creatPlumora, int newLevel);
    void AfterMergeOldNew(Plumora_Level* oldPlumora, Plumora_Level* newPlumora);

    // What a merge adds to the level in the current level's merge direction: +1, -1, or 0 for none.
    static int MergeStep();
};
