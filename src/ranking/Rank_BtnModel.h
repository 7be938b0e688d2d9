#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ranking/RankData.h"
#include "ui/GRadioButton.h"

// One tab button per board over a column of text lines ("name:score"). Kept for layouts that carry it.
// A button's label is its "Text" child, when it has one.
class Rank_BtnModel : public eng::Component {
    ENG_COMPONENT(Rank_BtnModel)
public:
    static constexpr const char* kNoBoards = "rankDatas为空";

    Rank_BtnModel() = default;
    // A copy keeps the template, parent and lines; its pool is made by its own Init.
    Rank_BtnModel(const Rank_BtnModel& other);

    eng::Handle<GRadioButton> template_Btn_GRadioButton;
    eng::Handle<eng::Node> trans_btnParent;
    std::shared_ptr<GObjPool_WithPopList<GRadioButton>> gObjPool_GRadioButtonPool;
    std::vector<eng::Handle<eng::Text>> texts;
    std::vector<GameRank::RankData> rankDatas;

    void Init();
    // None is an error that changes nothing; otherwise one button per board, the first selected.
    void SetData(const std::vector<GameRank::RankData>* boards);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.template_Btn_GRadioButton, s.trans_btnParent, s.texts);
    }

private:
    void ShowBoard(std::size_t index);
};
