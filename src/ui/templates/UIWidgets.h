#pragma once
#include <initializer_list>
#include <string>

#include "ui/ERedPointItem.h"
#include "ui/templates/UIBuilder.h"

class GCooldownButton;
class ScrollDragTip;
class iOSSmallWinAdaptation;
class GRadioButton;
class GRadioButtonLoader;
class GSwitchButon;
class GSwitcher;
class TK_BtnScale;
class Toogle_com;
namespace eng {
class ScrollRect;
}
namespace Vorn {
class RedpointNode;
}

// The widget kit's parts for templates, each a named node under parent with everything its component needs.
namespace ui {

// A chunky button that shrinks while pressed.
TK_BtnScale* ScaleButton(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style = {});
// A button with a cooldown and the press animation.
GCooldownButton* CooldownButton(eng::Node* parent, std::string name, const Place& place, const ButtonStyle& style = {});
// A tab: "img_Dis" (unselected look), "img_Click" (selected look), "img_Gray" (hover) and a "Text" label,
// in the group when one is given.
GRadioButton* RadioTab(eng::Node* parent, std::string name, const Place& place, std::string label,
                       GRadioButtonLoader* group);
// A switcher over one child rectangle per name (the first active).
GSwitcher* Switcher(eng::Node* parent, std::string name, const Place& place,
                    std::initializer_list<const char*> children);
// An on/off switch: a button with the looks "obj_TurnOn" (green, knob right) and "obj_TurnOff" (grey, knob left).
GSwitchButon* SwitchButton(eng::Node* parent, std::string name, const Place& place);
// A track with a sliding knob ("hand") and a check mark ("choice").
Toogle_com* ToggleSwitch(eng::Node* parent, std::string name, const Place& place);
// The label shows its text's key in the player's language, shrinking down to minSize when the text is too long.
eng::Text* LocalizedLabel(eng::Text* text, int minSize);
// A red badge "RedPoint" at the upper right corner of a button of that size, summing the keys. Added last,
// so it draws over the button's icon and label.
Vorn::RedpointNode* RedBadge(eng::Node* button, eng::Vec2 buttonSize, std::initializer_list<Vorn::ERedPointItem> keys);

// A dark strip at the very top of a full-screen window, shown only on screens with a top inset, so the
// system's status icons stay readable over the window ("main_Ios"; "main_Nor" is the plain look).
iOSSmallWinAdaptation* NotchCap(eng::Node* windowRoot);
// A down arrow at the bottom of a vertical scroll view ("obj_Tip"), shown while more lies below.
ScrollDragTip* ScrollHint(eng::ScrollRect* scroll);

}  // namespace ui
