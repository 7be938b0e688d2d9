#pragma once
#include "level/MapPropItemBase.h"

// A steel plank that nothing breaks: hits of every kind are ignored and raise no event.
class Separator_invinc : public MapPropItemBase {
    ENG_COMPONENT(Separator_invinc)
public:
    Separator_invinc() = default;
    Separator_invinc(const Separator_invinc& other) = default;

    void OnExcute(Plumora_Level* /*piece*/) override {}
};
