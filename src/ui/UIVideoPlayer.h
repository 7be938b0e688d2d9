#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Slider.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/video/VideoPlayer.h"

// Plays a video from a URL into a raw image, behind a cover picture that hides the image until the first
// frame is ready and fades back in when playback stops. afterEnd runs when a clip has played to its end
// (the cover is back by then).
class UIVideoPlayer : public eng::Component {
    ENG_COMPONENT(UIVideoPlayer)
public:
    enum class CoverType { Image = 0, RawImage = 1, none = 2 };
    static constexpr float kCoverFadeTime = 1.0f;  // seconds

    UIVideoPlayer() { WantUpdate(); }
    // A copy keeps the settings and parts; it is not initialised and plays nothing.
    UIVideoPlayer(const UIVideoPlayer& other);

    eng::Handle<eng::RectTransform> rectTransform;
    bool isAutoStop = false;
    bool isInit = false;
    bool isPlaying = false;
    bool isUseVideoSize = false;
    bool isFadeAnimation = true;
    bool isSlider = false;
    eng::Handle<eng::Slider> slider;
    eng::Handle<eng::RawImage> rawImage;
    std::shared_ptr<eng::Texture> renderTexture;
    eng::Handle<eng::VideoPlayer> videoPlayer;
    CoverType coverType = CoverType::Image;
    eng::Handle<eng::Image> coverImg;
    eng::Handle<eng::RawImage> coverRawImage;
    eng::Handle<eng::CanvasGroup> coverParent;
    eng::Rect oriRect{};
    std::function<void()> onPlay;
    std::function<void()> afterPreload;
    std::function<void()> afterEnd;

    void Init();
    void SetData(std::string url, std::shared_ptr<eng::Sprite> cover, std::function<void()> afterPreload);
    void SetData(std::string url, std::shared_ptr<eng::Texture> cover, std::function<void()> afterPreload);
    void SetData(std::string url, std::function<void()> afterPreload);
    void Play(std::function<void()> afterPlay);
    void Stop();

    bool isPrepared() const;
    std::string GetUrl() const;
    float GetNowFrame() const;
    long long GetMaxFrame() const;
    double GetTime() const;
    eng::Vec2 GetSize() const;
    void SetFrame(float t);
    void ReleaseTemporary();

    void Start() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.isAutoStop, s.isUseVideoSize, s.isFadeAnimation, s.isSlider, s.slider, s.coverType, s.coverImg,
                 s.coverRawImage, s.coverParent);
    }

private:
    void OnPrepared();
    void OnEnd();
    void StartPreparing();

    bool waitingForUrl_ = false;
};
