#pragma once

namespace eng {
class Node;
}

// A small screen built from the UI toolkit (a card, a button, a label, a scroll list of the piece levels),
// shown by `plumora --demo` to check the toolkit, the art and input without the rest of the game.
class DemoScene {
public:
    // Builds the screen under a new root canvas and returns the root.
    static eng::Node* Build();
    static int Clicks();
};
