#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "app/GObjPool.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "player/ScalePopAnim.h"

// The star balance: follows the record's star changes while active, pops with the star sound at each
// arriving star, and sends stars out of itself to an image when stars are spent (copies of StarImg from its
// own pool).
class StarShower : public eng::Component {
    ENG_COMPONENT(StarShower)
public:
    // World offsets of the fan the stars wait in before they fly (canvas units).
    static constexpr float kFanStep = 0.08f * 192.0f;
    static constexpr float kFanDrop = 0.06f * 192.0f;

    StarShower() = default;
    StarShower(const StarShower& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> StarImg;
    eng::Handle<eng::Text> txt_StarNum;
    eng::Handle<eng::Button> bgBtn;
    ScalePopAnim pop;
    std::unique_ptr<GObjPool<eng::Image>> starImgPool;
    std::deque<eng::Handle<eng::Image>> starAnims;

    void RefreshShow();
    void DoScaleAnime();
    eng::Vec3 GetGoldImgPos() const;
    // Completes about 200 x starCount + 900 ms later; onComplete runs as the last star lands.
    eng::Task<void> FlyAnim_Line(int starCount, eng::Image* EndPosImg, std::function<void()> onComplete);

    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.StarImg, s.txt_StarNum, s.bgBtn);
    }

private:
    eng::Subscription starSubscription_;
};
