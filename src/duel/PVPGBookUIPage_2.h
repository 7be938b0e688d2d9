#pragma once
#include "ui/GBookUIPage.h"

// The duel instructions' second page: its pictures and texts are the layout's.
class PVPGBookUIPage_2 : public GBookUIPage {
    ENG_COMPONENT(PVPGBookUIPage_2)
public:
    PVPGBookUIPage_2() = default;
    PVPGBookUIPage_2(const PVPGBookUIPage_2& other) = default;

protected:
    void OnInit() override {}
    void OnShow(const std::any&) override {}
    void OnHide() override {}
    void OnRecycle() override {}
};
