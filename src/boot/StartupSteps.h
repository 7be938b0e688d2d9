#pragma once
#include <vector>

#include "boot/StartupStep.h"

// The game's start-up, in order: culture and launch id, the three configuration loads, the managers of
// every subsystem, sound, the daily clocks, the window manager, the pre-loading of the main windows and
// the first window, with the first-loading bar at 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.9 and 1.0, and at the
// end the loading canvas hidden. AppInit::BuildFirstScene hands it to the start-up object's runner.
class StartupSteps {
public:
    static std::vector<StartupStep> Game();
};
