#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the high-level merge offer until it is built: the start-up sequence initialises it and relies on nothing else.
class PMMergeTipHelper : public SceneSingleton<PMMergeTipHelper> {
    ENG_COMPONENT(PMMergeTipHelper)
public:
    PMMergeTipHelper() = default;
    PMMergeTipHelper(const PMMergeTipHelper& other) : SceneSingleton(other) {}

    // The classic window calls these at every restart and merge; the offer itself is not built yet.
    void Refresh() {}
    void TriggerPMMergeTip(int /*level*/) {}

protected:
    void OnInit() override {}
};
