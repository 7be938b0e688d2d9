/*
 * Builds a mailto link from the configured support address and a fixed title, and hands it to the
 * platform's URL opener, as it does with the store link. SendEmail and SendEmail_OP open the same
 * link; the first also logs the address before and after.
 */
#include "services/EmailManager.h"

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "services/ServicesSettings.h"

EmailManager::EmailManager()
    : emailaddres(ServicesSettings::Current().supportEmail), appid(ServicesSettings::Current().storeAppId) {}

std::string EmailManager::MyEscapeURL(const std::string& url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string form;
    // Read as unsigned so that bytes above 127 give a valid index into kHex. UTF-8 text is escaped
    // byte by byte: 0xE9 becomes %E9.
    for (unsigned char c : url) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
            c == '.' || c == '_') {
            form += static_cast<char>(c);
        } else if (c == ' ') {
            form += '+';
        } else {
            form += '%';
            form += kHex[c >> 4];
            form += kHex[c & 0xF];
        }
    }
    std::string out;
    for (char c : form) {
        // A plus here can only stand for a space, as a literal one is already %2B: "a b+c" becomes
        // "a+b%2Bc", then "a%20b%2Bc".
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

std::string EmailManager::MailUrl(const std::string& address, const std::string& title) {
    return "mailto:" + address + "?subject=" + MyEscapeURL(title) + "&body=" + MyEscapeURL("邮件预设内容") + title;
}

std::string EmailManager::MailUrl() const { return MailUrl(emailaddres, kMailTitle); }

void EmailManager::SendEmail_OP() { eng::UrlOpener::Open(MailUrl()); }

void EmailManager::SendEmail() {
    eng::Log::Info("==============================" + emailaddres);
    eng::UrlOpener::Open(MailUrl());
    eng::Log::Info(">>>>>>>>>>>>>>>>>>>>>" + emailaddres);
}

void EmailManager::openAPPinMarket() { eng::UrlOpener::Open(MarketUrl()); }
