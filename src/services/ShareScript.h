#pragma once
#include <string>

#include "engine/scene/Component.h"

// Button handler of a window template: shares the invitation text with the download link.
class ShareScript : public eng::Component {
    ENG_COMPONENT(ShareScript)
public:
    static constexpr const char* kInvitationKey = "The best popular game-Merge Plumora,Please download  it:";

    void ShareBtnPress();

    // The install-attribution service's click link: https://<host>/v0/click/<token> from the settings.
    static std::string ClickLink();
    // The localized invitation, a space and the click link.
    static std::string InvitationText();
};
