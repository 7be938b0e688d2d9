#pragma once
#include <map>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "ranking/RankText.h"
#include "ui/ICyclicItem.h"

namespace eng {
class RectTransform;
}

// A leaderboard line as a recycled-list cell: the RankText texts plus a medal picture and colours by place
// (places 1-3 their own, later places odd or even). Parts by name when not set: "bg", "img_Medal_1",
// "img_Medal_2", "img_Medal_3", "img_Medal_Nor".
class RankText_Cyc : public RankText, public ICyclicItem {
    ENG_COMPONENT(RankText_Cyc)
public:
    RankText_Cyc() = default;
    RankText_Cyc(const RankText_Cyc& other);

    eng::Handle<eng::Image> bg;
    eng::Handle<eng::Image> img_Medal_1, img_Medal_2, img_Medal_3, img_Medal_Nor;
    eng::Color color_Text_1{0.55f, 0.33f, 0.02f, 1}, color_Bg_1{1, 0.86f, 0.45f, 1};
    eng::Color color_Text_2{0.3f, 0.34f, 0.42f, 1}, color_Bg_2{0.86f, 0.89f, 0.93f, 1};
    eng::Color color_Text_3{0.5f, 0.26f, 0.1f, 1}, color_Bg_3{0.95f, 0.76f, 0.6f, 1};
    eng::Color color_Text_odd{0.35f, 0.25f, 0.2f, 1}, color_Bg_odd{1, 0.97f, 0.9f, 1};
    eng::Color color_Text_even{0.35f, 0.25f, 0.2f, 1}, color_Bg_even{0.98f, 0.92f, 0.82f, 1};

    using RankText::SetData;
    void SetData(const std::string& medal, const std::string& name, const std::string& score, int rank,
                 const std::map<cfg::AvatarType, const cfg::AvatarsData*>& avatarData);
    void SetData(const std::string& medal, const std::string& name, const std::string& score, int rank,
                 const std::map<std::string, std::string>* avatarData);
    // The medal picture of the place: 1, 2, 3 their own, later places the normal one, 0 and below none.
    void ShowMedalImg(int rank);
    // The place's colour pair to the texts and the background; 0 and below change nothing.
    void SetColor(int rank);

    void InitSet(float, float) override {}
    void SetIndex(int) override {}
    void Refresh() override {}
    eng::RectTransform* GetRectTransform() override;

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    // The base's parts are this line's own: they are copied and remapped here.
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.bg, s.img_Medal_1, s.img_Medal_2, s.img_Medal_3, s.img_Medal_Nor, s.color_Text_1, s.color_Bg_1,
                 s.color_Text_2, s.color_Bg_2, s.color_Text_3, s.color_Bg_3, s.color_Text_odd, s.color_Bg_odd,
                 s.color_Text_even, s.color_Bg_even, s.text_Medal, s.text_PlayerName, s.text_PlayerScore,
                 s.avatarLoader);
    }

protected:
    // What else takes the text colour (the speed line's clock).
    virtual void TintExtras(eng::Color) {}
    void BindCyc();

private:
    eng::Handle<eng::RectTransform> _rectTransform;
};
