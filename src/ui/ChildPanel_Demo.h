/*
 * Fills the two required hooks with empty bodies, leaving the base class's show and hide behaviour
 * alone.
 */
#pragma once
#include "ui/ChildPanelBase.h"

// An empty sample page.
class ChildPanel_Demo : public ChildPanelBase {
    ENG_COMPONENT(ChildPanel_Demo)
public:
    ChildPanel_Demo() = default;
    ChildPanel_Demo(const ChildPanel_Demo& other) = default;

protected:
    void OnInit() override {}
    void OnRefresh() override {}
};
