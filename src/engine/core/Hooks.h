#pragma once
#include <string>
#include <vector>

namespace eng {

// Whether the game can do without a hook. A required one is installed by the start-up before anything calls
// it: calling it unset stops a debug build with the hook's name and is logged in release builds. An optional
// one does nothing while unset (its owner documents what that means).
enum class HookNeed { Required, Optional };

// One registered hook as it stands now.
struct HookInfo {
    std::string name;  // "DuelHome::show": the class and member that hold it
    bool required = false;
    bool installed = false;
};

// What every eng::Hook is: a name and a need, registered with Hooks for as long as it lives (hooks are
// static members, so for the whole process). Main thread only.
class HookBase {
public:
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    const char* Name() const { return name_; }
    HookNeed Need() const { return need_; }
    virtual bool Installed() const = 0;

protected:
    HookBase(const char* name, HookNeed need);
    ~HookBase();
    // A call of this hook found nothing installed: logged once per hook; a required one stops the program while
    // Hooks::StopOnUnsetRequired is on.
    void CalledUnset() const;

private:
    const char* name_;
    HookNeed need_;
};

// The registry of every hook of the process, so a test can walk them after the real start-up.
class Hooks {
public:
    // Every hook linked into the program, in registration order.
    static std::vector<HookInfo> All();
    // On in debug builds, off in release builds: whether calling an unset required hook stops the program.
    static void SetStopOnUnsetRequired(bool on);
    static bool StopOnUnsetRequired();

private:
    friend class HookBase;
    static std::vector<const HookBase*>& Registered();
};

}  // namespace eng
