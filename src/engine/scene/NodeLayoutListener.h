#pragma once

namespace eng {

// What a node tells the one component that keeps its layout (a UI rectangle), so that the layout is
// redone only where something changed. The listener sets itself on its node and takes itself off before
// it goes. Main thread; called synchronously from the node's operations.
class NodeLayoutListener {
public:
    virtual void NodeMoved() = 0;  // its local position was set
    virtual void NodeParentChanged() = 0;
    // A child came, went, changed its place in the order or was switched on or off.
    virtual void NodeChildrenChanged() = 0;
    virtual void NodeActivated() = 0;  // it became active in the hierarchy

protected:
    ~NodeLayoutListener() = default;
};

}  // namespace eng
