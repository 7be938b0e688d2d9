#pragma once
#include <map>

#include "duel/TableTitleOnline.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class TableLine_Online;

// One table block of the duel result window (a win's or a loss's): the player's name, the gold and the
// rows, made from the row template on first use.
class OverSettle : public eng::Component {
    ENG_COMPONENT(OverSettle)
public:
    OverSettle() = default;
    OverSettle(const OverSettle& other) : eng::Component(other) {}

    eng::Handle<eng::Text> txt_name, tet_Gount;
    eng::Handle<TableLine_Online> tableLine;
    std::map<TableTitleOnline, eng::Handle<TableLine_Online>> tableLineDic;

    void Bind();
    void SetInfo(int gold);
    void SetData(const std::map<TableTitleOnline, TableLineInfo>& rows, int gold);
};
