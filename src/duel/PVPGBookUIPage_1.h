#pragma once
#include "ui/GBookUIPage.h"

// The duel instructions' first page: its pictures and texts are the layout's.
class PVPGBookUIPage_1 : public GBookUIPage {
    ENG_COMPONENT(PVPGBookUIPage_1)
public:
    PVPGBookUIPage_1() = default;
    PVPGBookUIPage_1(const PVPGBookUIPage_1& other) = default;

protected:
    void OnInit() override {}
    void OnShow(const std::any&) override {}
    void OnHide() override {}
    void OnRecycle() override {}
};
