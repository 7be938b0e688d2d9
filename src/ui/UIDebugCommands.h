#pragma once
#include <string>
#include <string_view>

#include "engine/core/Hook.h"
#include "engine/scene/Component.h"

// A debug hook for scripted runs: typed text of the form "ui:<command> <argument>" opens the dialogs, so
// `plumora --headless --script` can put them over any screen and take a screenshot. The argument is a
// text key (localized like any shown text). Commands:
//   ui:box KEY      one-button message box          ui:box2 KEY     two-button message box
//   ui:toast KEY    toast                           ui:adnotready   the "Video not ready" toast
//   ui:wait         waiting overlay on              ui:unwait       waiting overlay off
// Other typed text is left alone.
class UIDebugCommands : public eng::Component {
    ENG_COMPONENT(UIDebugCommands)
public:
    static constexpr std::string_view kPrefix = "ui:";
    // Commands of other subsystems ("ad" …), asked when none of the window commands matched; the start-up
    // installs them. Optional: without them only the window commands exist.
    static inline eng::Hook<bool(std::string_view command, const std::string& argument)> extraCommands{
        "UIDebugCommands::extraCommands", eng::HookNeed::Optional};

    UIDebugCommands() { WantUpdate(); }
    UIDebugCommands(const UIDebugCommands& other) : eng::Component(other) { WantUpdate(); }

    // Adds the listener on its own object "[UIDebugCommands]" (once).
    static UIDebugCommands* Install();
    // Runs one command line; false when it is not one.
    static bool Run(std::string_view line);

    void Update() override;
};
