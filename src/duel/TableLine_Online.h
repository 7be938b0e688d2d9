#pragma once
#include <string>

#include "duel/TableTitleOnline.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

// One row of the duel result table: title, this player's and the opponent's values, on one of two
// alternating backgrounds.
class TableLine_Online : public eng::Component {
    ENG_COMPONENT(TableLine_Online)
public:
    TableLine_Online() = default;
    TableLine_Online(const TableLine_Online& other) : eng::Component(other) {}

    eng::Handle<eng::Image> img_bg1, img_bg2;
    eng::Handle<eng::Text> title, myText, otherText;

    void Bind();
    void SetData(TableTitleOnline type, const TableLineInfo& info, int index);
    void SetFormat(int index);
    void SetData(const std::string& titleText, const std::string& mine, const std::string& other);
    // Seconds as "mm:ss" of the time that many seconds after the epoch (the hour is dropped).
    static std::string Clock(int seconds);
};
