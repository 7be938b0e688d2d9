#pragma once

// The home window's show argument.
struct PanelWelcomeData {
    bool isShowBuildAreaBG = true;
};
