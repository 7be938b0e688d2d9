/*
 * Each enable draws one key from tips and shows its localized text; with no tips or no text
 * component nothing changes.
 */
#include "duel/GameTips.h"

#include "engine/core/Random.h"
#include "ui/LocalizationMgr.h"

void GameTips::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void GameTips::OnEnable() {
    if (tips.empty() || !txt_Detial) return;
    const int pick = eng::Random::Range(0, static_cast<int>(tips.size()));
    txt_Detial->SetText(LocalizationMgr::GetString(tips[static_cast<std::size_t>(pick)]));
}
