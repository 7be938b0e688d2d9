#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/task/Routine.h"

// Game-wide notifications that have no natural owner. Raisers invoke the field (an empty one does
// nothing); listeners Add/Subscribe and remove their handler when they go away. Main thread only.
class GameResponse {
public:
    // The score just stored as "HighestScore" or "lastScore".
    static inline eng::Event<int> OnUpdateScore;
    // The remote configuration has arrived.
    static inline eng::Event<> OnGetServerParam;
    // A level was passed; raised before the pass routines run.
    static inline eng::Event<> OnMainGamePassLevel;
    // A level is restarted.
    static inline eng::Event<> OnMainGameReset;
    static inline eng::Event<> OnAnyPM_BeforeMerge_Level;
    static inline eng::Event<> OnAnyPM_AfterMerge_Level;
    // Every analytics event, with the caller's parameters (an object, in the caller's order), before
    // the common parameters are added.
    static inline eng::Event<const std::string&, const nlohmann::ordered_json&> OnEventSent;

    using PassRoutineFactory = std::function<eng::Routine()>;
    // Routines run one after another when a level is passed, in list order.
    static std::vector<PassRoutineFactory>& OnMainGamePassLevel_Async() { return _OnMainGamePassLevel_Async; }

private:
    static inline std::vector<PassRoutineFactory> _OnMainGamePassLevel_Async;
};
