#pragma once
#include <vector>

#include "duel/PlayerInRoom.h"
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "engine/net/RoomTypes.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

class GSwitchButon;

// A room lobby: the players' lines, leave, start and ready. A widget that nothing in the game shows yet;
// it has no behaviour of its own.
class OnlineRoom : public eng::Component {
    ENG_COMPONENT(OnlineRoom)
public:
    OnlineRoom() = default;
    OnlineRoom(const OnlineRoom& other) : eng::Component(other), datas(other.datas) { eng::CopyFields(*this, other); }

    std::vector<eng::Handle<PlayerInRoom>> playerEntities;
    eng::Handle<eng::Button> btn_leaveRoom, btn_startGame;
    eng::Handle<GSwitchButon> btn_ready;
    std::vector<eng::RoomPlayer> datas;
    eng::Handle<PlayerInRoom> mine;

    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.playerEntities, s.btn_leaveRoom, s.btn_startGame, s.btn_ready, s.mine);
    }
};
