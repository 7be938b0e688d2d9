#pragma once
#include <memory>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

class GSwitchButon;

// One player's line in a room lobby: avatar, name and the ready switch (with a kick-out button). A lobby
// widget that nothing in the game shows yet.
class PlayerInRoom : public eng::Component {
    ENG_COMPONENT(PlayerInRoom)
public:
    PlayerInRoom() = default;
    PlayerInRoom(const PlayerInRoom& other) : eng::Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> img_avatar;
    eng::Handle<eng::Text> txt_name;
    eng::Handle<GSwitchButon> switchIsReady;
    eng::Handle<eng::Button> btn_Kickout;

    // The name in `colour`; the avatar picture only when one is given.
    void Set(const std::string& name, eng::Color colour, std::shared_ptr<eng::Sprite> avatar = nullptr);
    void SetIsReady(bool isReady);
    // The ready switch back to its on look.
    void Clear();

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_avatar, s.txt_name, s.switchIsReady, s.btn_Kickout);
    }
};
