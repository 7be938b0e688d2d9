/*
 * Binds the six statistic labels and fills them by position, so texts must follow kRows.
 */
#include "home/Part_Player_Data.h"

#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"

namespace PanelPlayer {

void Part_Player_Data::Find() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // "detial" is the spelling to look up, and must match the row's child.
        details[i] = Finder::Bind<eng::Text>(Finder::Bind<eng::Node>(GetNode(), kRows[i]).Get(), "detial");
    }
}

void Part_Player_Data::SetData(const std::array<std::string, 6>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (eng::Text* t = details[i].Get()) t->SetText(texts[i]);
}

}  // namespace PanelPlayer
