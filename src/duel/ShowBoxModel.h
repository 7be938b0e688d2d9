#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "duel/IPMLocalMethodsInterface.h"
#include "duel/IPMServerMethodsInterface.h"
#include "duel/IPMSynchrodata.h"
#include "engine/core/Handle.h"
#include "engine/net/BitBuffer.h"
#include "engine/net/NetObjectObserver.h"
#include "engine/scene/Component.h"

class PMRumoMgr;

// One player's box on the network. The own object sends the own box's notices (remote calls and three
// snapshots a second); the copy of the opponent's receives them and raises them on the opponent side's
// hub. In a duel against the computer opponent one local, unbound object serves as both and sends nothing.
// Remote calls are dispatched by name from a fixed list with their exact argument types; a box notice is
// taken only on a copy and only from that copy's owner. Main thread only.
class ShowBoxModel : public eng::Component,
                     public eng::NetObjectObserver,
                     public IPMLocalMethodsInterface,
                     public IPMServerMethodsInterface {
    ENG_COMPONENT(ShowBoxModel)
public:
    static constexpr const char* kTemplate = "ShowBoxModel";

    ShowBoxModel() = default;
    ShowBoxModel(const ShowBoxModel&) : Component(), NetObjectObserver() {}

    // Made by the manager for a network object (own or a copy), or for the computer opponent's duel.
    void Attach(PMRumoMgr& manager, eng::NetObject* object);
    void InitByAI();
    bool IsMine() const;

    // Weak: the duel window while it is shown; null on the opponent's object.
    IPMSynchrodata* synchrodata = nullptr;

    void GameStart() override {}
    void GameOver(const GameOverPassData& data) override;
    void PlumoraGenerate(const PlumoraData& pmData, bool isNew) override;
    void PlumoraMerge(const std::string& otherID, const std::string& selfID, int mergerTime) override;
    void PlumoraDestroy(const std::string& pmId) override;
    void GadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum, eng::Vec2 pos) override;

    void OnGameStart() override;
    void OnPlumoraGenerate(const PlumoraData& pmData, bool isNew) override;
    void OnPlumoraMerge(const std::string& otherID, const std::string& selfID, int ramTime) override;
    void OnPlumoraDestroy(const std::string& pmId) override;
    void OnGadgetUse(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum,
                     eng::Vec2 pos) override;

    void OnSerialize(eng::SerializeStream& stream, const eng::RoomMessageInfo& info) override;
    void OnRemoteCall(const std::string& method, const std::vector<eng::RoomValue>& args,
                      const eng::RoomMessageInfo& info) override;

    // Logs this duel's traffic and resets the counters.
    void EndGame();
    void OnDestroy() override;

    // Sends one remote call on this object's view; false when unbound or refused.
    bool BoxModel_RPC(const std::string& methodName, eng::CallTarget target, std::vector<eng::RoomValue> parameters);

private:
    bool FromOwner(const eng::RoomMessageInfo& info) const;

    eng::Handle<PMRumoMgr> manager_;
    bool ai_ = false;
    std::map<std::string, PMLocal> server_PmDic;
    eng::BitBuffer bitBuffer{256};
    std::vector<uint8_t> bits;
    eng::BitBuffer genbitBuffer{128};
    std::vector<uint8_t> genbits;
    bool isDestroy = false;
    int length1 = 0, count1 = 0, length2 = 0, count2 = 0, count3 = 0, count4 = 0;
};
