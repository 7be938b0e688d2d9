#include "level/MagnifyingGlass.h"

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "level/FruitEditorLevelData.h"
#include "level/Plumora_Level.h"

int MagnifyingGlass::MergeStep() {
    switch (Plumora_Level::LevelData().compoundMethod) {
        case CompoundMethod::UpLevel:
            return 1;
        case CompoundMethod::DownLevel:
            return -1;
        case CompoundMethod::None:
            return 0;
    }
    return 0;
}

void MagnifyingGlass::OnExcute(Plumora_Level* plumora_Level) {
    if (!plumora_Level) return;
    eng::Handle<MagnifyingGlass> self(this);
    // The pooled piece still holds its earlier level when it is handed over: judge by the level it will get.
    const int newLevel = plumora_Level->cur_level + MergeStep();
    plumora_Level->OnCreatNewPlumora = [self, newLevel](Plumora_Level* made) {
        if (MagnifyingGlass* me = self.Get()) me->OnCreatNewPlumora(made, newLevel);
    };
    plumora_Level->AfterMergeOldNew = [self](Plumora_Level* oldPm, Plumora_Level* newPm) {
        if (MagnifyingGlass* me = self.Get()) me->AfterMergeOldNew(oldPm, newPm);
    };
    CompleteTask();
}

void MagnifyingGlass::OnCreatNewPlumora(Plumora_Level* creatPlumora, int newLevel) {
    if (!creatPlumora) return;
    creatPlumora->isCollider = creatPlumora->CheckAchievePlumoraTarget(newLevel, false, -1);
}

void MagnifyingGlass::AfterMergeOldNew(Plumora_Level* /*oldPlumora*/, Plumora_Level* newPlumora) {
    if (!newPlumora) return;
    const int step = MergeStep();
    const bool changing = step != 0 && newPlumora->ChangeSelfLevel(newPlumora->cur_level + step);
    // No change is coming (the end of the level range): the piece must not stay unable to merge.
    if (!changing && !newPlumora->IsChangingLevel()) newPlumora->isCollider = true;
}
