#pragma once
#include <string>

#include "engine/scene/Component.h"

// Button handlers of a window template: a mail to support and the app's store page, opened with the
// desktop's URL opener. Report nothing.
class EmailManager : public eng::Component {
    ENG_COMPONENT(EmailManager)
public:
    // Configuration values (ServicesSettings supportEmail and storeAppId) as they stand when the component is made.
    std::string emailaddres;
    std::string appid;

    EmailManager();
    EmailManager(const EmailManager& other) = default;

    void SendEmail_OP();
    // The mail intent of a phone; here the same mail link, between its two log lines.
    void SendEmail();
    void openAPPinMarket();

    // Form encoding (UTF-8, letters, digits and "*-._" kept, a space as "+", the rest as %XX), then every
    // "+" as "%20".
    static std::string MyEscapeURL(const std::string& url);

    // A support mail: "mailto:" + address + "?subject=" + E(title) + "&body=" + E("邮件预设内容") + title, where E
    // is MyEscapeURL. The components send it with kMailTitle; the rating window with its own title.
    static std::string MailUrl(const std::string& address, const std::string& title);
    static constexpr const char* kMailTitle = "MergePlumora";
    std::string MailUrl() const;
    std::string MarketUrl() const { return "market://details?id=" + appid; }
};
