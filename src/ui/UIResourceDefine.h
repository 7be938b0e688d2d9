#pragma once
#include <string>
#include <vector>

// Where the window manager finds its templates.
struct UIResourceDefine {
    // Template paths come from the window classes' UI_RES_PATH.
    static inline bool usePathAttribute = true;
    // Tags of root canvases that are never taken as the UI root.
    static inline std::vector<std::string> excludeTagsForUIRoot;
    static constexpr const char* uiRootTemplatePath = "UITemplates/UI Root";
};
