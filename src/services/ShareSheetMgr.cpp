/*
 * Packs a text or a picture into a request, opens the platform's share sheet and turns its answer
 * into the game's result. Pictures can be given up to the manager, which empties them once the
 * answer has arrived.
 */
#include "services/ShareSheetMgr.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/services/StandInDelay.h"

// An answer of Unknown becomes Failed, not Cancel, so callers see Cancel only when the sheet said
// the content was not shared.
ShareResult ShareSheetMgr::MapAnswer(ShareSheetAnswer answer) {
    switch (answer) {
        case ShareSheetAnswer::Shared:
            return ShareResult::Success;
        case ShareSheetAnswer::NotShared:
            return ShareResult::Cancel;
        case ShareSheetAnswer::Unknown:
            break;
    }
    return ShareResult::Failed;
}

void ShareSheetMgr::DestroyPicture(eng::Texture& picture) {
    // Swapping with an empty vector releases the memory, which clear() would not do. Everyone
    // holding this texture sees it emptied.
    std::vector<std::uint8_t>().swap(picture.Pixels());
    picture.width = 0;
    picture.height = 0;
    ++picture.version;
}

void ShareSheetMgr::DoShare(const std::string& text, ResultCallback onResult) {
    ShareRequest request;
    request.subject = appName;
    request.text = text;
    sheet_.Open(request, [onResult = std::move(onResult)](ShareSheetAnswer answer) {
        if (onResult) onResult(MapAnswer(answer));
    });
}

void ShareSheetMgr::SharePicture(const eng::Texture& renderTarget, ResultCallback onResult) {
    // The sheet gets a copy, so the caller may go on drawing into its render target. The copy
    // belongs to this share, hence the true that has it destroyed after the answer.
    auto picture = std::make_shared<eng::Texture>();
    picture->name = renderTarget.name;
    picture->width = renderTarget.width;
    picture->height = renderTarget.height;
    picture->Pixels() = renderTarget.Pixels();
    SharePicture(std::move(picture), std::move(onResult), true);
}

void ShareSheetMgr::SharePicture(std::shared_ptr<eng::Texture> tex2D, ResultCallback onResult,
                                 bool isAutoDestoryTexture) {
    if (!tex2D) {
        eng::Log::Error("share sheet: no picture to share");
        // The failure goes through RunLater instead of a direct call to onResult.
        eng::RunLater(0, alive_, [onResult = std::move(onResult)] {
            if (onResult) onResult(ShareResult::Failed);
        });
        return;
    }
    ShareRequest request;
    request.subject = kPictureSubject;
    request.text = kPictureText;
    request.picture = tex2D;
    request.fileName = kPictureFileName;
    // The picture is held until the answer only when it is to be destroyed then.
    std::shared_ptr<eng::Texture> toDestroy = isAutoDestoryTexture ? tex2D : nullptr;
    sheet_.Open(request, [onResult = std::move(onResult), toDestroy](ShareSheetAnswer answer) {
        // The caller hears the result before the pixels are released.
        if (onResult) onResult(MapAnswer(answer));
        if (toDestroy) DestroyPicture(*toDestroy);
    });
}
