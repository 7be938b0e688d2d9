#pragma once
#include "engine/scene/Component.h"
#include "ui/ERedPointItem.h"

namespace Vorn {

// Lets a template raise or clear one badge key without code (bound to buttons or animation events).
class NotifyTriggerComponent : public eng::Component {
    ENG_COMPONENT(NotifyTriggerComponent)
public:
    ERedPointItem ItemType = ERedPointItem::None;

    void _AddOne();
    void _Add(int count);
    void _SubtractOne();
    void _Reset();
};

}  // namespace Vorn
