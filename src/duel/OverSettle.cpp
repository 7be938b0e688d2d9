/*
 * Fills one result table, creating row lines on demand and keeping them in tableLineDic for later
 * calls. Bind must run first, as it finds the labels and the row template that SetData clones.
 */
#include "duel/OverSettle.h"

#include "duel/TableLine_Online.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "ui/Finder.h"

void OverSettle::Bind() {
    eng::Node* root = GetNode();
    txt_name = Finder::Bind<eng::Text>(root, "txt_name");
    tet_Gount = Finder::Bind<eng::Text>(root, "tet_Gount");
    tableLine = Finder::Bind<TableLine_Online>(root, "tableLine");
    // The template itself stays hidden; only its copies are shown.
    if (TableLine_Online* t = tableLine.Get()) t->GetNode()->SetActive(false);
}

void OverSettle::SetInfo(int gold) {
    GlobalDataManager* g = GlobalDataManager::Instance();
    if (eng::Text* t = txt_name.Get()) t->SetText(g ? g->UserName().value_or("") : std::string());
    if (eng::Text* t = tet_Gount.Get()) t->SetText(std::to_string(gold));
}

void OverSettle::SetData(const std::map<TableTitleOnline, TableLineInfo>& rows, int gold) {
    SetInfo(gold);
    int i = 0;
    for (const auto& [key, info] : rows) {
        // A key seen for the first time gets an empty handle here, which leads to the cloning
        // below.
        TableLine_Online* line = tableLineDic[key].Get();
        if (!line && tableLine) {
            eng::Node* copy = eng::Node::Instantiate(tableLine->GetNode(), tableLine->GetNode()->GetParent());
            copy->SetActive(true);
            line = copy->GetComponent<TableLine_Online>();
            line->Bind();
            tableLineDic[key] = eng::Handle<TableLine_Online>(line);
        }
        if (line) line->SetData(key, info, i);
        // Counts in the map's key order, even when no line could be made.
        ++i;
    }
    GetNode()->SetActive(true);
}
