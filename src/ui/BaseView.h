#pragma once
#include "engine/scene/Component.h"

// Base of a window's sub-views: Init runs OnInit.
class BaseView : public eng::Component {
public:
    void Init() { OnInit(); }

protected:
    BaseView() = default;
    BaseView(const BaseView&) = default;
    virtual void OnInit() {}
};
