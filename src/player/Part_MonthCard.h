#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class GetRewardsLoader;

// The month card on the shop's normal page: name, detail, the reward cells with plus signs between them and
// the claim buttons. The shop page calls Init once and Refresh whenever it refreshes.
class Part_MonthCard : public eng::Component {
    ENG_COMPONENT(Part_MonthCard)
public:
    static constexpr float SPRITESIZE_S = 90;
    static constexpr float SPRITESIZE_M = 120;
    static constexpr float SPRITESIZE_L = 160;
    static constexpr int SPRITESIZE_S_FontSize = 34;
    static constexpr int SPRITESIZE_M_FontSize = 45;
    static constexpr int SPRITESIZE_L_FontSize = 45;

    Part_MonthCard() { WantUpdate(); }
    Part_MonthCard(const Part_MonthCard& other) : Component(other) { WantUpdate(); }

    eng::Handle<GetRewardsLoader> NorSpriteLoader;
    eng::Handle<eng::Node> spriteShowGroup, img_Add2;
    eng::Handle<eng::Text> txt_Name, txt_Detial_S, txt_TimeRemaining_Get, txt_TimeRemaining_CanNotGet;
    eng::Handle<eng::Button> btn_CanGet, btn_CanNotGet;

    void Init();
    void Refresh();
    // Cell and plus-sign names under spriteShowGroup in drawing order (tests).
    std::vector<std::string> Shown() const;

    void Update() override;

private:
    std::shared_ptr<GObjPool<GetRewardsLoader>> cells_;
    std::shared_ptr<GObjPool<eng::Node>> pluses_;
    std::vector<GetRewardsLoader*> shownCells_;
    std::vector<eng::Node*> shownPluses_;
    bool inited_ = false;
};
