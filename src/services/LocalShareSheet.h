#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/ShareRequest.h"
#include "services/ShareSheetAnswer.h"

// The desktop's share sheet: the content is written to <data dir>/shared/<yyyyMMdd-HHmmss>-<file> (the
// picture as PNG, a text share as "Text.txt"), then the answer comes later as ServicesSettings::shareAnswer
// says: "dialog" tells the player in a message box "Shared locally to <path>" with one OK button (the
// file is already written, so the share answers shared), "success" / "cancel" / "unknown" answer on the next frame,
// "never" leaves the sheet open for good. Content that cannot be written is answered Unknown without asking. One dialog
// at a time: shares that come while one is up wait for it (and for any other message box) to close. Main thread only.
class LocalShareSheet {
public:
    enum class Mode { Dialog, Success, Cancel, Unknown, Never };
    using Answer = std::function<void(ShareSheetAnswer)>;

    static constexpr const char* kFolderName = "shared";
    static constexpr const char* kTextFileName = "Text.txt";

    // "dialog", "success", "cancel", "unknown" or "never"; none for anything else.
    static std::optional<Mode> ParseMode(std::string_view text);
    // The configured mode; an unknown setting is taken as "dialog".
    static Mode CurrentMode();
    static std::filesystem::path Folder();

    LocalShareSheet();
    // A copy starts with no waiting dialogs (a cloned manager has its own sheet).
    LocalShareSheet(const LocalShareSheet&);
    LocalShareSheet& operator=(const LocalShareSheet&) = delete;

    void Open(const ShareRequest& request, Answer answer);
    // Called every frame: shows the next waiting dialog once the message box is free.
    void Update();

    // The file the last share was written to (empty when it could not be written).
    const std::filesystem::path& LastWritten() const { return lastWritten_; }
    bool DialogShown() const { return showing_; }
    std::size_t DialogsWaiting() const { return waiting_.size(); }

private:
    struct Dialog {
        std::string text;
        Answer answer;
    };
    static std::filesystem::path Write(const ShareRequest& request);
    static bool MessageBoxBusy();
    void ShowNext();
    void Finish(ShareSheetAnswer answer);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::deque<Dialog> waiting_;
    Answer current_;
    bool showing_ = false;
    std::filesystem::path lastWritten_;
};
