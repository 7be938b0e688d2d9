#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Timer_Stopwatch.h"
#include "duel/PMLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "play/GameMediation.h"

struct DuelBoxFrame;
class Cloud;
class Cloud_AICtr;
class IDuelOwner;
class Img_loseCtr;
class Plumora;
class Plumora_AI;

// The computer opponent's box: a real box of its own inside the duel window, played by Cloud_AICtr. It
// reports like a person's box: drops on the opponent side's hub, a position snapshot there once a second,
// merges through its pieces. The bot loses on its own lose line or when its clock (base seconds plus its
// bonus seconds) runs out, and reports that through the own side's duel-end notice.
// Enabled only for a bot duel by the duel window. Main thread only.
class MainGame_AI_PVP : public eng::Component {
    ENG_COMPONENT(MainGame_AI_PVP)
public:
    static constexpr float kSnapshotSeconds = 1;

    MainGame_AI_PVP() { WantUpdate(); }
    MainGame_AI_PVP(const MainGame_AI_PVP& other);

    bool isAble = false;
    eng::Handle<Cloud> cloud;
    eng::Handle<Cloud_AICtr> cloud_Controller;
    eng::Handle<Img_loseCtr> img_LoseCtr;
    eng::Handle<Plumora_AI> plumora_AI;
    std::unique_ptr<Timer_Stopwatch> timer_Update;
    std::unique_ptr<std::map<std::string, PMLocal>> pmLocalDic_Temp;

    // The duel it plays in: the bot and its piece template get it from the duel window at each duel, with
    // the wire frame of the window's box (the bot's box has its size and local frame).
    IDuelOwner* owner = nullptr;

    // Once, when the duel window is made.
    void Init();
    void UseOwner(IDuelOwner* duel, std::shared_ptr<const DuelBoxFrame> frame);
    void EnableAI();
    void DisableAI();
    void Refresh();
    void AILose(GameWinType type);
    void OnDropPlumora(Plumora* piece);
    // The bot's time left in ms: base + its bonus seconds, less the duel time.
    int RemainingMs() const;
    // Takes the snapshot of the bot's box and hands it to the opponent hub; false when it held nothing.
    bool SendSnapshot();

    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cloud, s.cloud_Controller, s.img_LoseCtr, s.plumora_AI);
    }

private:
    std::vector<eng::Subscription> subscriptions_;
};
