#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class InputField;
class Node;
class Text;
}  // namespace eng

namespace PanelAvatar {

// The avatar editor's head: the preview, the name being edited and its pencil button, which opens the
// name input; the typed text becomes the edited name when the input ends.
class Part_Avatar_Head : public eng::Component {
    ENG_COMPONENT(Part_Avatar_Head)
public:
    Part_Avatar_Head() = default;
    Part_Avatar_Head(const Part_Avatar_Head& other) : eng::Component(other) {}

    std::function<void()> onClickHead, onStartChange, onEndChange;
    eng::Handle<eng::Text> txt_Name;
    eng::Handle<eng::Button> btn_Head, btn_EditorName;
    eng::Handle<eng::Node> InputField_NameParent;
    eng::Handle<eng::InputField> InputField_Name;

    void Init();
    void StartEdit();
    void EndEdit(const std::string& text);
    std::string GetTempName() const;
    void SetName(const std::string& name);
    void HideInput();
};

}  // namespace PanelAvatar
