#pragma once

namespace eng {
class Node;
}

// The window framework's code-built templates, by resource path. RegisterUITemplates is called once at
// start-up (and by tests); registering again replaces the builders.
namespace ui {

inline constexpr const char* kUIRootPath = "UITemplates/UI Root";
inline constexpr const char* kMessageboxPath = "UITemplates/Panel_Messagebox/Panel_Messagebox";
inline constexpr const char* kNoticePath = "UITemplates/Panel_Notice/Panel_Notice";
inline constexpr const char* kWaitingPath = "UI/Templates/Panel_Waiting/Panel_Waiting";
inline constexpr const char* kScaleButtonPath = "UITemplates/Widgets/TK_BtnScale";
inline constexpr const char* kCooldownButtonPath = "UITemplates/Widgets/GCooldownButton";
inline constexpr const char* kRadioButtonPath = "UITemplates/Widgets/GRadioButton";
inline constexpr const char* kSwitcherPath = "UITemplates/Widgets/GSwitcher";
inline constexpr const char* kSwitchButtonPath = "UITemplates/Widgets/GSwitchButon";
inline constexpr const char* kToggleSwitchPath = "UITemplates/Widgets/Toogle_com";
inline constexpr const char* kPageDotsPath = "UITemplates/Widgets/PageIndicator";
inline constexpr const char* kSpriteLoaderPath = "UITemplates/Widgets/UISpriteLoader";
inline constexpr const char* kImgLoaderPath = "UITemplates/Widgets/GImgLoader";
inline constexpr const char* kVideoPlayerPath = "UITemplates/Widgets/UIVideoPlayer";
inline constexpr const char* kFloatingTextPath = "UITemplates/Widgets/GFloatingText";
inline constexpr const char* kFpsPath = "UITemplates/Panel_FPS/Panel_FPS";

void RegisterUITemplates();

// The builders behind the paths (each returns the root it made under parent).
eng::Node* BuildUIRoot(eng::Node* parent);
eng::Node* BuildPanel_Messagebox(eng::Node* parent);
eng::Node* BuildPanel_Notice(eng::Node* parent);
eng::Node* BuildPanel_Waiting(eng::Node* parent);
eng::Node* BuildPanel_FPS(eng::Node* parent);

}  // namespace ui
