#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/GBookUIPage.h"

// The duel instructions' last page: the seconds a merge into each of levels 6 to 10 adds to the duel clock,
// and a next button that leads straight into a duel through the gadget setup.
class PVPGBookUIPage_3 : public GBookUIPage {
    ENG_COMPONENT(PVPGBookUIPage_3)
public:
    static constexpr int kFirstLevel = 6;
    static constexpr int kLastLevel = 10;

    PVPGBookUIPage_3() = default;
    PVPGBookUIPage_3(const PVPGBookUIPage_3& other) = default;

    eng::Handle<eng::Text> txt_Add6, txt_Add7, txt_Add8, txt_Add9, txt_Add10;
    // Set by the next button: the book closes into the gadget setup, not home.
    bool enteringSetup = false;

    // "+<seconds>S" for a merge creating a piece of that level.
    static std::string AddText(int level);
    void WriteMergeTimes();

protected:
    void OnInit() override;
    void OnShow(const std::any&) override {}
    void OnHide() override { WriteMergeTimes(); }
    void OnRecycle() override {}
};
