#pragma once
#include "engine/scene/Component.h"

// Root of the widgets that are scene components.
class GBaseComponent : public eng::Component {
public:
    GBaseComponent() = default;
    GBaseComponent(const GBaseComponent& other) = default;
    virtual void Init() = 0;
    virtual void Refresh() = 0;
};
