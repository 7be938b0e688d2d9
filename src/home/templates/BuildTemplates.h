#pragma once
#include "ui/templates/UIBuilder.h"

namespace eng {
class Node;
}

// The building templates: the home background window, the task, reward, unlock and guide windows, the guide
// hand, the building part, and the two parts the home window's layout holds (its area button and Build tab).
namespace BuildTemplates {
void Register();
eng::Node* AreaButtonPart(eng::Node* parent, const ui::Place& place);
eng::Node* BuildTabPage(eng::Node* parent, const ui::Place& place);
}  // namespace BuildTemplates
