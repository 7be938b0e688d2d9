/*
 * Builds the invitation from the localized text and the click link in the current settings, then
 * hands it to the share sheet; without a sheet manager a press does nothing.
 */
#include "services/ShareScript.h"

#include "services/ServicesSettings.h"
#include "services/ShareSheetMgr.h"
#include "ui/LocalizationMgr.h"

std::string ShareScript::ClickLink() {
    const ServicesSettings& s = ServicesSettings::Current();
    return "https://" + s.clickLinkHost + "/v0/click/" + s.clickLinkToken;
}

std::string ShareScript::InvitationText() { return LocalizationMgr::GetString(kInvitationKey) + " " + ClickLink(); }

void ShareScript::ShareBtnPress() {
    if (ShareSheetMgr* sheet = ShareSheetMgr::Instance()) sheet->DoShare(InvitationText());
}
