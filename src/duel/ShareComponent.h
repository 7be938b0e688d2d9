#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

// The share widget of a room number: a share and a copy button and the number's text. Nothing in the
// game drives it yet; the one who places it binds the buttons.
class ShareComponent : public eng::Component {
    ENG_COMPONENT(ShareComponent)
public:
    ShareComponent() = default;
    ShareComponent(const ShareComponent& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Button> btn_Share, btn_Copy;
    eng::Handle<eng::Text> txt_RoomNum;

    void Init() {}
    // Each button runs its action when it has one.
    void AddListener(std::function<void()> onClickShare, std::function<void()> onClickCopy);
    void SetData(const std::string& roomNum);
    std::string GetRoomNum() const;

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.btn_Share, s.btn_Copy, s.txt_RoomNum);
    }
};
