#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/canvas/UIEvent.h"
#include "engine/scene/Component.h"
#include "engine/video/VideoClip.h"

namespace eng {

class VideoPlayer;

// Plays a clip (set directly, or opened from `url` on Prepare) into a target texture, frame by frame on
// game time. Prepare reports through prepareCompleted in a later frame; the end of a clip that does not
// loop raises loopPointReached and stops. Main thread.
class VideoPlayer : public Component {
    ENG_COMPONENT(VideoPlayer)
public:
    VideoPlayer() { WantUpdate(); }
    // A copy keeps the source and settings; it is not prepared.
    VideoPlayer(const VideoPlayer& other);

    std::string url;
    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = false;
    int audioOutputTrackCount = 0;  // the clips are silent; kept for callers that set it
    std::shared_ptr<Texture> targetTexture;

    UIEvent<VideoPlayer*> prepareCompleted;
    UIEvent<VideoPlayer*> loopPointReached;

    void Prepare();
    void Play();
    void Pause();
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    long long frame() const { return frame_; }
    long long frameCount() const { return prepared_ && clip ? clip->frameCount : 0; }
    double length() const { return prepared_ && clip ? clip->Length() : 0; }
    int width() const { return prepared_ && clip ? clip->frameWidth : 0; }
    int height() const { return prepared_ && clip ? clip->frameHeight : 0; }
    // Seeks to a frame (shown at once when prepared).
    void SetFrame(long long frame);

    void Update() override;

private:
    void ShowFrame();

    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    double time_ = 0;
    long long frame_ = -1;
};

}  // namespace eng
