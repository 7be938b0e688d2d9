/*
 * Builds one grid of radio cells per avatar kind from the avatar table and tracks which row is
 * picked in each. Init creates the cells and wires the tabs to SetType and the cells to
 * ChangeAvatar. Refresh then loads the saved parts into the temporary map, which later taps
 * overwrite kind by kind and pass to onChangeAvatar. Cells and map hold plain pointers to table
 * rows, so the table must outlive this part.
 */
#include "home/Part_Avatar_Grids.h"

#include "app/SpTools.h"
#include "config/MetaGameTables.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/LocalizationText.h"

namespace {

// The kind's numeric value picks the entry in kGrids, kTabs and kTitles, so those arrays must
// follow the enum's values.
std::size_t IndexOf(cfg::AvatarType kind) { return static_cast<std::size_t>(kind); }

}  // namespace

void Part_Avatar_Grids::Init() {
    // A second run would add every cell and listener again.
    if (m_inited) return;
    m_inited = true;
    eng::Node* root = GetNode();
    eng::Handle<Part_Avatar_Grids> self(this);
    for (cfg::AvatarType kind : kKinds) m_grids[kind] = Finder::Bind<eng::Node>(root, kGrids[IndexOf(kind)]);

    eng::Node* cellTemplate = Finder::Bind<eng::Node>(root, "template_Cell").Get();
    const cfg::LB_AvatarsConfig* table = PlayerDataTables::Avatars();
    if (table && cellTemplate) {
        for (cfg::AvatarType kind : kKinds) {
            eng::Node* grid = m_grids[kind].Get();
            if (!grid) continue;
            for (const cfg::AvatarsData* row : cfg::AvatarGrid(*table, kind)) {
                eng::Node* cell = eng::Node::Instantiate(cellTemplate, grid);
                cell->SetName("cell_" + std::to_string(row->Id));
                cell->SetActive(true);
                Finder::Bind<GImage_SizeAdaptive>(cell, "img")->SetSprite(SpTools::GetAvatarSprite(row->SpriteName));
                auto* button = cell->GetComponent<GRadioButton>();
                if (!button) continue;
                // Cells of one grid share the loader found on that grid, and each gets it before
                // its own Init.
                button->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(grid->GetComponent<GRadioButtonLoader>());
                button->Init();
                button->AddListener_OnSelected(
                    [self, row] {
                        if (Part_Avatar_Grids* g = self.Get()) g->ChangeAvatar(*row);
                    },
                    true);
                m_cells.push_back({eng::Handle<GRadioButton>(button), row});
            }
        }
    }
    for (cfg::AvatarType kind : kKinds) {
        GRadioButton* tab = Finder::Bind<GRadioButton>(root, kTabs[IndexOf(kind)]).Get();
        m_tabs.emplace_back(tab);
        if (!tab) continue;
        tab->Init();
        tab->AddListener_OnSelected(
            [self, kind] {
                if (Part_Avatar_Grids* g = self.Get()) g->SetType(kind);
            },
            true);
        Finder::Bind<LocalizationText>(tab->GetNode(), "txt_Name")->SetKeyString(kTitles[IndexOf(kind)]);
    }
    // The tab listeners are already attached, so this click can reach SetType.
    if (GRadioButton* first = m_tabs.empty() ? nullptr : m_tabs.front().Get()) first->Click();
    // Anything picked while building is dropped, so the map starts empty until Refresh or a tap
    // fills it.
    avatarTempChooseDic.clear();
}

void Part_Avatar_Grids::Refresh() {
    avatarTempChooseDic.clear();
    const cfg::LB_AvatarsConfig* table = PlayerDataTables::Avatars();
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    for (cfg::AvatarType kind : kKinds) {
        // A kind without a saved part, or whose saved id is not in the table, gets no entry, so
        // readers must allow for missing kinds.
        const NorAvatarSaveData* saved = record->GetChooseAvatar(kind);
        if (saved && table)
            if (const cfg::AvatarsData* row = table->GetOrDefault(saved->id)) avatarTempChooseDic[kind] = row;
    }
    SetType(m_type);
}

void Part_Avatar_Grids::SetType(cfg::AvatarType kind) {
    m_type = kind;
    for (auto& [k, grid] : m_grids)
        if (eng::Node* g = grid.Get()) g->SetActive(k == kind);
    const NorAvatarSaveData* saved = PlayerSave_PlayerDataManager::Instance()->GetChooseAvatar(kind);
    for (const Cell& cell : m_cells)
        if (cell.row->AvatarType == kind && saved && cell.row->Id == saved->id)
            if (GRadioButton* b = cell.button.Get()) b->Click_NoOnSelectedAction();
}

// Replaces the entry of the row's own kind only: a picture tap followed by a frame tap leaves two
// entries, and the listener receives both.
void Part_Avatar_Grids::ChangeAvatar(const cfg::AvatarsData& row) {
    avatarTempChooseDic[row.AvatarType] = &row;
    if (onChangeAvatar) onChangeAvatar(avatarTempChooseDic);
}

// Null when no cell was built for the id.
GRadioButton* Part_Avatar_Grids::CellOf(int rowId) const {
    for (const Cell& cell : m_cells)
        if (cell.row->Id == rowId) return cell.button.Get();
    return nullptr;
}
