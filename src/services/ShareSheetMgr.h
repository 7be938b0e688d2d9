#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/SceneSingleton.h"
#include "engine/assets/Texture.h"
#include "services/LocalShareSheet.h"
#include "services/ShareResult.h"
#include "services/ShareSheetAnswer.h"

// Hands a text or a picture to the share sheet and reports how the player left it. The result callback is
// optional everywhere; it hears the answer later, on the main thread (never, when the sheet never answers).
// Keeps nothing between shares. Main thread only.
class ShareSheetMgr : public SceneSingleton<ShareSheetMgr> {
    ENG_COMPONENT(ShareSheetMgr)
public:
    using ResultCallback = std::function<void(ShareResult)>;

    static constexpr const char* kPictureFileName = "Image.png";
    static constexpr const char* kPictureSubject = "Brevani";
    static constexpr const char* kPictureText = "Brevani";

    // The subject of shared texts.
    std::string appName = "Plumora Merge";

    ShareSheetMgr() { WantUpdate(); }
    ShareSheetMgr(const ShareSheetMgr& other) : SceneSingleton(other), appName(other.appName) {}

    void DoShare(const std::string& text, ResultCallback onResult = {});
    // The render target's whole area, as it stands now, copied into a picture of its own that goes once
    // the sheet has answered; the render target itself is left alone.
    void SharePicture(const eng::Texture& renderTarget, ResultCallback onResult = {});
    // With isAutoDestoryTexture the picture is destroyed (DestroyPicture) once the sheet has answered.
    // A null picture shares nothing and is answered Failed.
    void SharePicture(std::shared_ptr<eng::Texture> tex2D, ResultCallback onResult, bool isAutoDestoryTexture);

    static ShareResult MapAnswer(ShareSheetAnswer answer);
    // Frees the pixels: the picture is left empty (0 x 0), as every holder of it sees.
    static void DestroyPicture(eng::Texture& picture);

    LocalShareSheet& Sheet() { return sheet_; }
    void Update() override { sheet_.Update(); }

protected:
    void OnInit() override {}

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    LocalShareSheet sheet_;
};
