/*
 * Keeps label and value refreshers in two maps keyed by id, each served by its own looping
 * routine. Adding to an empty map starts the loop, which on each pass asks every provider for its
 * value and pushes it to the target. Removal only erases the entry; the loop finds the map empty
 * after its current wait and ends by itself.
 */
#include "duel/CountdownMgr.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void CountdownMgr::OnInit() {
    textUpateDic.clear();
    floatUpateDic.clear();
    Count = 0;
}

int CountdownMgr::AddToAutoUpateText(eng::Text* text, std::function<std::string()> getText) {
    if (!text || !getText) return 0;
    ++Count;
    textUpateDic[Count] = {eng::Handle<eng::Text>(text), std::move(getText)};
    // A size of 1 means the map was empty before this insert. If the last entry is removed midway
    // through a wait and a new one is added, the old loop would wake to a filled map and run
    // beside the new one.
    if (textUpateDic.size() == 1) {
        StopRoutine(textUpateCor);  // a pass that found the map empty may still be waiting
        textUpateCor = StartRoutine(TextRoutine(eng::Handle<CountdownMgr>(this)));
    }
    return Count;
}

int CountdownMgr::AddToAutoUpateFloat(std::function<void(float)> setFloat, std::function<float()> getFloat) {
    if (!setFloat || !getFloat) return 0;
    ++Count;
    floatUpateDic[Count] = {std::move(setFloat), std::move(getFloat)};
    if (floatUpateDic.size() == 1) {
        StopRoutine(floatUpateCor);
        floatUpateCor = StartRoutine(FloatRoutine(eng::Handle<CountdownMgr>(this)));
    }
    return Count;
}

// An id lives in at most one map because both draw on the same counter. Removing an id twice, or
// the refused id 0, only logs a warning.
void CountdownMgr::RemoveUpate(int id) {
    if (textUpateDic.erase(id) > 0) return;
    if (floatUpateDic.erase(id) > 0) return;
    eng::Log::Warning(eng::Format("错误的id: {0}", id));
}

// A provider may remove entries while it runs, so each pass walks a copy of the ids.
eng::Routine CountdownMgr::TextRoutine(eng::Handle<CountdownMgr> self) {
    while (self && !self->textUpateDic.empty()) {
        std::vector<int> ids;
        for (const auto& [id, entry] : self->textUpateDic) ids.push_back(id);
        for (int id : ids) {
            auto it = self->textUpateDic.find(id);
            if (it == self->textUpateDic.end()) continue;
            // The entry is copied because a provider that removes its own id would otherwise
            // destroy the function while it runs.
            TextUpate entry = it->second;
            // An entry whose label is gone is skipped, not erased, so it keeps the loop alive
            // until its id is removed.
            if (eng::Text* text = entry.m_text.Get()) text->SetText(entry.GetText());
        }
        co_yield eng::WaitForSeconds{kRefreshMs / 1000.f};
    }
}

eng::Routine CountdownMgr::FloatRoutine(eng::Handle<CountdownMgr> self) {
    while (self && !self->floatUpateDic.empty()) {
        std::vector<int> ids;
        for (const auto& [id, entry] : self->floatUpateDic) ids.push_back(id);
        for (int id : ids) {
            auto it = self->floatUpateDic.find(id);
            if (it == self->floatUpateDic.end()) continue;
            FloatUpate entry = it->second;
            if (entry.SetFloat) entry.SetFloat(entry.GetFloat());
        }
        // The manager may be destroyed during this wait, so the loop condition tests the handle
        // before touching the map again.
        co_yield eng::WaitForSeconds{kRefreshMs / 1000.f};
    }
}
