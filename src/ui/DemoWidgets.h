#pragma once

namespace eng {
class Node;
}
class ChildPanelBase;

// The demo's widget-kit page: a page book that turns by itself, a cyclic list that scrolls without end, a
// looping video, the motions and the loaders. Built hidden under the demo's canvas.
class DemoWidgets {
public:
    static ChildPanelBase* Build(eng::Node* canvas);
};
