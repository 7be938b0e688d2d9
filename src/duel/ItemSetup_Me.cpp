/*
 * Fills the player's card of the setup window. Find looks the children up by name and has to run
 * before SetData, which skips each handle that is empty, so a card lacking a child still shows the
 * rest. The duel count and rate arrive as finished text.
 */
#include "duel/ItemSetup_Me.h"

#include "duel/MatchPlayer.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"

void ItemSetup_Me::Find() {
    eng::Node* root = GetNode();
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    txt_BattleNum = Finder::Bind<eng::Text>(root, "txt_BattleNum");
    txt_Rate = Finder::Bind<eng::Text>(root, "txt_Rate");
    txt_Rank = Finder::Bind<eng::Text>(root, "txt_Rank");
    img_Flag = Finder::Bind<eng::Image>(root, "img_Flag");
    rank1 = Finder::Bind<eng::Node>(root, "rank1");
    rank2 = Finder::Bind<eng::Node>(root, "rank2");
    rank3 = Finder::Bind<eng::Node>(root, "rank3");
    rankOther = Finder::Bind<eng::Node>(root, "rankOther");
}

void ItemSetup_Me::SetData(const std::string& name, std::shared_ptr<eng::Sprite> flag, const std::string& battleNum,
                           const std::string& rate, int rank) {
    if (eng::Text* t = txt_Name.Get()) t->SetText(name);
    if (eng::Image* i = img_Flag.Get()) i->SetSprite(std::move(flag));
    if (eng::Text* t = txt_BattleNum.Get()) t->SetText(battleNum);
    if (eng::Text* t = txt_Rate.Get()) t->SetText(rate);
    if (eng::Text* t = txt_Rank.Get()) t->SetText(std::to_string(rank));
    // Shares the matchmaking cards' badge rule: ranks 1 to 3 show their own node, 4 and up
    // rankOther, 0 or less none.
    MatchPlayer::ShowBadge(rank, rank1.Get(), rank2.Get(), rank3.Get(), rankOther.Get());
}
