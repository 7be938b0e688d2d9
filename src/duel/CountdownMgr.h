#pragma once
#include <functional>
#include <map>
#include <string>

#include "app/SceneSingleton.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/task/Routine.h"

// Refreshes registered labels and values every 0.1 s of game time instead of every frame (the duel's
// clock bars and its fps label). One id counter serves both maps; ids start at 1, 0 means refused. Each
// map has its own routine, started by its first registration and ended when the map runs empty.
// Main thread only.
class CountdownMgr : public SceneSingleton<CountdownMgr> {
    ENG_COMPONENT(CountdownMgr)
public:
    static constexpr int kRefreshMs = 100;

    struct TextUpate {
        eng::Handle<eng::Text> m_text;
        std::function<std::string()> GetText;
    };
    struct FloatUpate {
        std::function<void(float)> SetFloat;
        std::function<float()> GetFloat;
    };

    std::map<int, TextUpate> textUpateDic;
    std::map<int, FloatUpate> floatUpateDic;
    int Count = 0;

    int AddToAutoUpateText(eng::Text* text, std::function<std::string()> getText);
    int AddToAutoUpateFloat(std::function<void(float)> setFloat, std::function<float()> getFloat);
    void RemoveUpate(int id);
    bool IsRunning(int id) const { return textUpateDic.contains(id) || floatUpateDic.contains(id); }

protected:
    void OnInit() override;

private:
    static eng::Routine TextRoutine(eng::Handle<CountdownMgr> self);
    static eng::Routine FloatRoutine(eng::Handle<CountdownMgr> self);
    eng::RoutineHandle textUpateCor;
    eng::RoutineHandle floatUpateCor;
};
