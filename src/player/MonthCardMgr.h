#pragma once
#include "app/SceneSingleton.h"

// Stand-in for the month-card state until it is built: the start-up sequence initialises it and relies on nothing else.
class MonthCardMgr : public SceneSingleton<MonthCardMgr> {
    ENG_COMPONENT(MonthCardMgr)
public:
    MonthCardMgr() = default;
    MonthCardMgr(const MonthCardMgr& other) : SceneSingleton(other) {}

protected:
    void OnInit() override {}
};
