#pragma once

class ShowBoxView;
namespace eng {
class Node;
}

// The mirrored opponent box under `parent` (centred, fitted by ShowBoxView::Layout): the box picture,
// walls and floor, the piece template, the dropper's skin, and the opponent's gadget buttons below it.
ShowBoxView* BuildShowBoxView(eng::Node* parent);
