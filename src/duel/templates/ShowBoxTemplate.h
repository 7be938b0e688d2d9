#pragma once

class ShowBoxGroup;
class ShowBoxView;
namespace eng {
class Node;
class Text;
}  // namespace eng

// The mirrored opponent box under `parent` (centred, fitted by ShowBoxView::Layout): the box picture,
// walls and floor, the piece template, the dropper's skin, and the opponent's gadget buttons below it.
ShowBoxView* BuildShowBoxView(eng::Node* parent);

// The box-view rig under `parent` (stretched over it): a camera drawing the rig into its texture, the
// group with its one frame (the opponent's name in `name`, the background skin, the view). The parent's
// RawImage shows the camera's texture.
ShowBoxGroup* BuildShowBoxRig(eng::Node* parent, eng::Text* name);

// A gadget bar's free slot "NoGadgetButton" under `parent`: a hollow ring that says it is empty.
eng::Node* BuildEmptyGadgetSlot(eng::Node* parent);
