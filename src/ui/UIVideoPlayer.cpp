/*
 * Drives a video player through prepare, play and stop while swapping a cover group with the raw
 * image. Init comes first, as it fetches the components and hooks the player's events. SetData
 * stores the address and callback, and Play requests preparation, or leaves Update to do so once a
 * URL or clip appears. The player's prepareCompleted event leads to OnPrepared, which builds the
 * texture, hides the cover and starts playback; its end event leads to OnEnd and Stop. isPlaying
 * spans the whole stretch from Play to Stop, preparation included.
 */
#include "ui/UIVideoPlayer.h"

#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/CloneFields.h"
#include "engine/tween/Tweens.h"

namespace {
const char* CoverName(UIVideoPlayer::CoverType t) {
    switch (t) {
        case UIVideoPlayer::CoverType::Image:
            return "Image";
        case UIVideoPlayer::CoverType::RawImage:
            return "RawImage";
        default:
            return "none";
    }
}
}  // namespace

UIVideoPlayer::UIVideoPlayer(const UIVideoPlayer& other) : eng::Component(other) {
    // Takes over what Fields lists. Callbacks, play state, oriRect and the handles that Init fills
    // keep their defaults, so the copy needs an Init of its own.
    eng::CopyFields(*this, other);
    WantUpdate();
}

void UIVideoPlayer::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Call it once per instance: each call adds another pair of listeners to the player.
void UIVideoPlayer::Init() {
    rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    rawImage = eng::Handle<eng::RawImage>(GetComponent<eng::RawImage>());
    videoPlayer = eng::Handle<eng::VideoPlayer>(GetComponent<eng::VideoPlayer>());
    if (eng::VideoPlayer* player = videoPlayer.Get()) {
        // The listeners hold a handle instead of `this`, so an event arriving after this component
        // is destroyed finds the handle empty and is dropped.
        eng::Handle<UIVideoPlayer> self(this);
        player->prepareCompleted.AddListener([self](eng::VideoPlayer*) {
            if (self) self->OnPrepared();
        });
        player->loopPointReached.AddListener([self](eng::VideoPlayer* p) {
            // A looping clip reaches this point on each pass and must not be ended by it.
            if (self && !p->isLooping) self->OnEnd();
        });
    }
    isInit = true;
}

void UIVideoPlayer::Start() {
    if (!coverParent) ZelmorDebug::LogError("coverParent没有赋值");
}

void UIVideoPlayer::SetData(std::string url, std::shared_ptr<eng::Sprite> cover, std::function<void()> after) {
    // A mismatch with coverType returns before anything is stored: the previous URL, callback and
    // cover stay in place.
    if (coverType != CoverType::Image) {
        ZelmorDebug::LogError(std::string("传输过来的值时sprite，但您选择封面的sceneobject是") + CoverName(coverType));
        return;
    }
    // A null cover keeps the picture already shown; the URL and callback are still taken over.
    if (cover && coverImg) coverImg->SetSprite(std::move(cover));
    SetData(std::move(url), std::move(after));
}

void UIVideoPlayer::SetData(std::string url, std::shared_ptr<eng::Texture> cover, std::function<void()> after) {
    if (coverType != CoverType::RawImage) {
        ZelmorDebug::LogError(std::string("传输过来的值时texture，但您选择封面的sceneobject是") + CoverName(coverType));
        return;
    }
    if (cover && coverRawImage) coverRawImage->SetTexture(std::move(cover));
    SetData(std::move(url), std::move(after));
}

void UIVideoPlayer::SetData(std::string url, std::function<void()> after) {
    // Setting the URL does not start preparation. If Play is already waiting for one, the next
    // Update picks it up.
    if (eng::VideoPlayer* player = videoPlayer.Get()) player->url = std::move(url);
    afterPreload = std::move(after);
}

void UIVideoPlayer::StartPreparing() {
    eng::VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    player->audioOutputTrackCount = 1;
    player->Prepare();
}

void UIVideoPlayer::Play(std::function<void()> afterPlay) {
    eng::VideoPlayer* player = videoPlayer.Get();
    if (!player || isPlaying) return;
    StopAllRoutines();
    waitingForUrl_ = false;
    // Set before Prepare is called, because OnPrepared ignores completions while it is false. A
    // second Play during preparation is refused for the same flag, and its callback is dropped.
    isPlaying = true;
    onPlay = std::move(afterPlay);
    if (!player->url.empty() || player->clip)
        StartPreparing();
    else
        waitingForUrl_ = true;  // checked once per frame
}

void UIVideoPlayer::Stop() {
    if (!isPlaying) return;
    // Cleared first, so a preparation that completes after this point is ignored by OnPrepared.
    isPlaying = false;
    waitingForUrl_ = false;
    if (eng::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    if (eng::RawImage* raw = rawImage.Get()) raw->SetTexture(nullptr);
    eng::CanvasGroup* cover = coverParent.Get();
    if (!cover) return;
    cover->GetNode()->SetActive(true);
    if (isFadeAnimation) {
        // The fade needs a start at 0, as the group may still have alpha 1 from before it was
        // hidden.
        cover->alpha = 0;
        eng::tween::Fade(eng::Handle<eng::CanvasGroup>(cover), 1, kCoverFadeTime);
    } else {
        cover->alpha = 1;
    }
}

void UIVideoPlayer::OnPrepared() {
    eng::VideoPlayer* player = videoPlayer.Get();
    if (!isPlaying || !player) return;
    // Detaches the previous clip's texture from the player before the new one, sized to this
    // video, takes its place.
    ReleaseTemporary();
    renderTexture = std::make_shared<eng::Texture>();
    renderTexture->name = "VideoTexture";
    renderTexture->width = player->width();
    renderTexture->height = player->height();
    // Four zeroed values per pixel, so 1280x720 takes 3,686,400. The cast comes first so that the
    // product is computed in std::size_t.
    renderTexture->Pixels().assign(static_cast<std::size_t>(renderTexture->width) * renderTexture->height * 4, 0);
    player->targetTexture = renderTexture;
    if (eng::RawImage* raw = rawImage.Get()) raw->SetTexture(renderTexture);
    eng::RectTransform* rect = rectTransform.Get();
    eng::Vec2 size = GetSize();
    if (isUseVideoSize && rect && size.x > 0 && size.y > 0) {
        // Measured once, before the first resize below changes the rectangle; later videos are
        // scaled against this original size and not against the previous video's. The forced
        // update makes the layout current before it is read.
        if (oriRect.width == 0 && oriRect.height == 0) {
            eng::Canvas::ForceUpdateCanvases();
            oriRect = rect->GetRect();
        }
        // One factor for both axes keeps the video's proportions. An original rectangle with no
        // area gives 1, the video's native size.
        float k = oriRect.width > 0 && oriRect.height > 0 ? Utils::MaxTiled(size, oriRect.size()) : 1;
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x * k);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y * k);
    }
    if (eng::CanvasGroup* cover = coverParent.Get()) {
        // A fade started by a recent Stop may still be running, so it is ended before the cover is
        // hidden.
        eng::tween::KillTweensOf(cover->GetNode());
        cover->GetNode()->SetActive(false);
    }
    player->Play();
    // The callbacks run after playback is requested. Both stay stored: afterPreload runs again on
    // a later Play unless SetData replaces it.
    if (onPlay) onPlay();
    if (afterPreload) afterPreload();
}

void UIVideoPlayer::OnEnd() {
    if (!isPlaying) return;
    // Stop has to come before the callback: Play returns at once while isPlaying is set, so
    // afterEnd can start the next clip only after this.
    Stop();
    if (afterEnd) afterEnd();
}

void UIVideoPlayer::Update() {
    eng::VideoPlayer* player = videoPlayer.Get();
    if (waitingForUrl_ && player && (!player->url.empty() || player->clip)) {
        // Cleared so that preparation is requested once and not on each following frame.
        waitingForUrl_ = false;
        StartPreparing();
    }
    if (eng::Slider* s = slider.Get(); s && player && player->isPrepared() && player->frameCount() > 0)
        s->SetValue(static_cast<float>(player->frame()) / static_cast<float>(player->frameCount()));
}

bool UIVideoPlayer::isPrepared() const { return videoPlayer && videoPlayer->isPrepared(); }
// Empty until the player is prepared, even when SetData has already stored a URL.
std::string UIVideoPlayer::GetUrl() const { return isPrepared() ? videoPlayer->url : std::string(); }
float UIVideoPlayer::GetNowFrame() const {
    // -1 marks "not known yet", distinct from 0, the start of the video.
    if (!isPrepared() || videoPlayer->frameCount() <= 0) return -1;
    return static_cast<float>(videoPlayer->frame()) / static_cast<float>(videoPlayer->frameCount());
}
long long UIVideoPlayer::GetMaxFrame() const { return isPrepared() ? videoPlayer->frameCount() : -1; }
double UIVideoPlayer::GetTime() const { return isPrepared() ? videoPlayer->length() : -1; }
eng::Vec2 UIVideoPlayer::GetSize() const {
    if (!isPrepared()) return {0, 0};
    return {static_cast<float>(videoPlayer->width()), static_cast<float>(videoPlayer->height())};
}

void UIVideoPlayer::SetFrame(float t) {
    if (!isPrepared()) {
        ZelmorDebug::LogWarning("视频未准备好");
        return;
    }
    // t is a fraction of the video, the scale GetNowFrame reports. The result is cut to a whole
    // frame: 0.5 of 601 frames gives 300. The range of t is not checked here.
    videoPlayer->SetFrame(static_cast<long long>(videoPlayer->frameCount() * t));
}

void UIVideoPlayer::ReleaseTemporary() {
    // Both references go, the player's and this component's. The raw image is left alone:
    // OnPrepared gives it the new texture and Stop clears it.
    if (eng::VideoPlayer* player = videoPlayer.Get()) player->targetTexture.reset();
    renderTexture.reset();
}
