#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "player/ScalePopAnim.h"

// The gold balance wherever a window places it: follows the record's gold changes while active, pops with
// the gold sound at each arriving coin, and its icon is where gold flights aim.
class GoldShower : public eng::Component {
    ENG_COMPONENT(GoldShower)
public:
    GoldShower() = default;
    GoldShower(const GoldShower& other) : Component(other) { eng::CopyFields(*this, other); }

    // Run after a tap on the counter's button.
    eng::Event<> onClickAdd;
    eng::Handle<eng::Node> trans_Gold;
    eng::Handle<eng::Text> txt_GoldNum;
    eng::Handle<eng::Button> btn_GoldShop;
    ScalePopAnim pop;

    // The number follows the balance only while the counter's own object is active.
    void Show();
    // Gold granted before the player collects it on screen (a reward window still open): every counter
    // leaves it out until it is released, so the number grows when the player claims, not before.
    static void HoldBack(int amount);
    static void Release(int amount);
    static int Held();
    // A new player record holds nothing back.
    static void ForgetHeld();
    void DoScaleAnime();
    eng::Vec3 GetGoldImgPos() const;

    void Awake() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.trans_Gold, s.txt_GoldNum, s.btn_GoldShop);
    }

private:
    void OnTap();
    eng::Subscription goldSubscription_;
};
