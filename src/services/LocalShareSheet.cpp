/*
 * Saves shared content to a file and then tells the caller how the share ended. Open writes the
 * file and picks the answer by the configured mode: a fixed answer is handed over later, while
 * dialog mode queues the text and callback in waiting_. Update, called by Open and then every
 * frame, lets ShowNext move one queued entry into current_ and show it. Finish closes that entry
 * and runs its callback. The alive_ token marks the sheet's lifetime for work that runs later.
 */
#include "services/LocalShareSheet.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/services/StandInDelay.h"
#include "services/ServicesSettings.h"
#include "ui/MessageBoxHealper.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIManager.h"

namespace {

// Fields are zero-padded so that names sort by time: 5 March 2024, 07:08:09 gives
// "20240305-070809". Shares within one second get the same stamp, which FreeName sorts out.
std::string TimeStamp() {
    eng::CivilTime t = eng::Clock::LocalNowCivil();
    return eng::Format("{0:D4}{1:D2}{2:D2}-{3:D2}{4:D2}{5:D2}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// <stamp>-<file>, or <stamp>-<stem>-2<ext>, -3 ... when shares land in the same second.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::string& fileName) {
    // Read once, so that the numbered names keep the same stamp even if the second changes during
    // the search.
    const std::string stamp = TimeStamp();
    const std::filesystem::path file(fileName);
    std::filesystem::path path = folder / (stamp + "-" + fileName);
    std::error_code ec;
    // The error_code overload returns false on failure, which ends the loop instead of throwing; a
    // folder problem then shows up when the file is written. A second "Image.png" in one second
    // becomes "<stamp>-Image-2.png".
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / eng::Format("{0}-{1}-{2}{3}", stamp, file.stem().string(), n, file.extension().string());
    return path;
}

}  // namespace

std::optional<LocalShareSheet::Mode> LocalShareSheet::ParseMode(std::string_view text) {
    if (text == "dialog") return Mode::Dialog;
    if (text == "success") return Mode::Success;
    if (text == "cancel") return Mode::Cancel;
    if (text == "unknown") return Mode::Unknown;
    if (text == "never") return Mode::Never;
    return std::nullopt;
}

LocalShareSheet::Mode LocalShareSheet::CurrentMode() {
    return ParseMode(ServicesSettings::Current().shareAnswer).value_or(Mode::Dialog);
}

std::filesystem::path LocalShareSheet::Folder() { return std::filesystem::path(eng::Paths::DataDir()) / kFolderName; }

LocalShareSheet::LocalShareSheet() = default;
// Delegating gives the copy its own alive_ token. With a shared one, a button callback of a
// destroyed sheet would still find the token alive and use a dangling pointer.
LocalShareSheet::LocalShareSheet(const LocalShareSheet&) : LocalShareSheet() {}

std::filesystem::path LocalShareSheet::Write(const ShareRequest& request) {
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        eng::Log::Error("share sheet: cannot create " + folder.string() + ": " + ec.message());
        return {};
    }
    // A picture takes precedence: the subject and text of such a request are not written to the
    // file.
    if (request.picture) {
        const std::filesystem::path path = FreeName(folder, request.fileName.empty() ? "Image.png" : request.fileName);
        if (!eng::ImageCodec::WritePng(*request.picture, path)) {
            eng::Log::Error("share sheet: cannot write the picture to " + path.string());
            return {};
        }
        return path;
    }
    const std::filesystem::path path = FreeName(folder, kTextFileName);
    std::ofstream out(path, std::ios::binary);
    out << request.subject << "\n\n" << request.text << "\n";
    // Closed before the check because buffered data may be written only now; a failure sets the
    // stream's fail state.
    out.close();
    if (!out) {
        eng::Log::Error("share sheet: cannot write the text to " + path.string());
        return {};
    }
    return path;
}

void LocalShareSheet::Open(const ShareRequest& request, Answer answer) {
    lastWritten_ = Write(request);
    if (lastWritten_.empty()) {
        eng::RunLater(0, alive_, [answer = std::move(answer)] {
            if (answer) answer(ShareSheetAnswer::Unknown);
        });
        return;
    }
    const std::string where = "Shared locally to " + lastWritten_.string();
    eng::Log::Info("share sheet: " + where);

    std::optional<ShareSheetAnswer> automatic;
    switch (CurrentMode()) {
        case Mode::Dialog:
            waiting_.push_back({where, std::move(answer)});
            // Tries at once, so the dialog need not wait for the next frame when nothing else is
            // up.
            Update();
            return;
        case Mode::Never:
            eng::Log::Info("share sheet: left open, no answer will come");
            return;
        case Mode::Success:
            automatic = ShareSheetAnswer::Shared;
            break;
        case Mode::Cancel:
            automatic = ShareSheetAnswer::NotShared;
            break;
        case Mode::Unknown:
            automatic = ShareSheetAnswer::Unknown;
            break;
    }
    eng::RunLater(0, alive_, [answer = std::move(answer), a = *automatic] {
        if (answer) answer(a);
    });
}

bool LocalShareSheet::MessageBoxBusy() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_Messagebox* box = ui ? ui->GetWindow<Panel_Messagebox>() : nullptr;
    return box && box->IsShown();
}

void LocalShareSheet::Update() {
    if (showing_ || waiting_.empty() || MessageBoxBusy()) return;
    ShowNext();
}

void LocalShareSheet::ShowNext() {
    Dialog next = std::move(waiting_.front());
    waiting_.pop_front();
    current_ = std::move(next.answer);
    // Set before the box is requested, since Finish ignores answers while no dialog is marked as
    // showing.
    showing_ = true;
    std::weak_ptr<int> alive = alive_;
    auto answerWith = [this, alive](ShareSheetAnswer a) {
        return [this, alive, a] {
            if (!alive.expired()) Finish(a);
        };
    };
    // The file is written by now: there is nothing left to cancel, only to confirm.
    MessageBoxHealper::Show_OneButtonMSGBos(next.text, answerWith(ShareSheetAnswer::Shared), false);
    if (!MessageBoxBusy()) {
        // No window framework to ask in: the sheet cannot tell what the player did.
        eng::Log::Warning("share sheet: no dialog could be shown");
        Finish(ShareSheetAnswer::Unknown);
    }
}

void LocalShareSheet::Finish(ShareSheetAnswer answer) {
    if (!showing_) return;
    // State is reset before the callback runs, so the callback may call Open again. A second
    // Finish for the same dialog stops at the check above.
    showing_ = false;
    Answer done = std::move(current_);
    current_ = nullptr;
    if (done) done(answer);
}
