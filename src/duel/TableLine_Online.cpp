/*
 * Fills one result row: Bind looks up the widgets, the typed SetData picks the background and
 * turns both numbers into strings, and the string SetData writes them. Widgets with an empty
 * handle are skipped, so Bind comes first.
 */
#include "duel/TableLine_Online.h"

#include <cstdio>

#include "engine/scene/Node.h"
#include "ui/Finder.h"

void TableLine_Online::Bind() {
    eng::Node* root = GetNode();
    img_bg1 = Finder::Bind<eng::Image>(root, "img_bg1");
    img_bg2 = Finder::Bind<eng::Image>(root, "img_bg2");
    title = Finder::Bind<eng::Text>(root, "title");
    myText = Finder::Bind<eng::Text>(root, "myText");
    otherText = Finder::Bind<eng::Text>(root, "otherText");
}

std::string TableLine_Online::Clock(int seconds) {
    constexpr int kHour = 3600;
    int inHour = seconds % kHour;
    // The remainder of a negative number is negative, so an hour is added: -10 becomes 3590 and
    // prints "59:50", while 3725 leaves 125 and prints "02:05".
    if (inHour < 0) inHour += kHour;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", inHour / 60, inHour % 60);
    return buffer;
}

void TableLine_Online::SetFormat(int index) {
    if (eng::Image* i = img_bg1.Get()) i->SetEnabled(index % 2 != 0);
    if (eng::Image* i = img_bg2.Get()) i->SetEnabled(index % 2 == 0);
}

void TableLine_Online::SetData(TableTitleOnline type, const TableLineInfo& info, int index) {
    SetFormat(index);
    // These two rows hold seconds; other rows print their plain numbers.
    const bool clock = type == TableTitleOnline::TotalLifeTime || type == TableTitleOnline::ExtraTime;
    SetData(info.title, clock ? Clock(info.info1) : std::to_string(info.info1),
            clock ? Clock(info.info2) : std::to_string(info.info2));
}

void TableLine_Online::SetData(const std::string& titleText, const std::string& mine, const std::string& other) {
    if (eng::Text* t = title.Get()) t->SetText(titleText);
    if (eng::Text* t = myText.Get()) t->SetText(mine);
    if (eng::Text* t = otherText.Get()) t->SetText(other);
}
