/*
 * Keeps a process-wide list that a hook joins in its constructor and leaves in its destructor, and
 * handles calls to a hook with nothing installed. Such a call returns quietly for an optional
 * hook. For a required one it logs an error and, while the stop flag is on, aborts.
 */
#include "engine/core/Hooks.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
#ifdef NDEBUG
bool gStopOnUnsetRequired = false;
#else
bool gStopOnUnsetRequired = true;
#endif
}  // namespace

std::vector<const HookBase*>& Hooks::Registered() {
    // Made by the first hook's registration, so it outlives every hook.
    static std::vector<const HookBase*> hooks;
    return hooks;
}

HookBase::HookBase(const char* name, HookNeed need) : name_(name), need_(need) { Hooks::Registered().push_back(this); }

HookBase::~HookBase() {
    auto& hooks = Hooks::Registered();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

void HookBase::CalledUnset() const {
    if (need_ == HookNeed::Optional) return;
    static std::set<std::string> logged;
    const std::string line = std::string("required hook not installed: ") + name_;
    // The insert succeeds only for a name not seen before, so hooks with equal names share one log
    // line.
    if (logged.insert(name_).second) Log::Error(line);
    if (gStopOnUnsetRequired) {
        // The game's log may be switched off; a stop must still say which hook.
        std::fprintf(stderr, "%s\n", line.c_str());
        // The flag was just tested, so the condition is false and this aborts.
        ENG_ASSERT(!gStopOnUnsetRequired && "a required hook is not installed (see above)");
    }
}

std::vector<HookInfo> Hooks::All() {
    std::vector<HookInfo> out;
    for (const HookBase* h : Registered()) out.push_back({h->Name(), h->Need() == HookNeed::Required, h->Installed()});
    return out;
}

void Hooks::SetStopOnUnsetRequired(bool on) { gStopOnUnsetRequired = on; }
bool Hooks::StopOnUnsetRequired() { return gStopOnUnsetRequired; }

}  // namespace eng
