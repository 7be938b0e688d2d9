/*
 * Plays a clip as a small state machine driven by Update. Prepare and Play only set flags; the
 * next Update opens the clip and raises prepareCompleted, and later ones advance time_ and let
 * ShowFrame copy the frame due. Stop drops back to the unprepared state, so playing again goes
 * through Prepare.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"

namespace eng {

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other),
      url(other.url),
      clip(other.clip),
      isLooping(other.isLooping),
      playOnAwake(other.playOnAwake),
      audioOutputTrackCount(other.audioOutputTrackCount) {
    WantUpdate();
}

void VideoPlayer::Prepare() {
    if (prepared_ || preparing_) return;
    preparing_ = true;
}

void VideoPlayer::Play() {
    if (!prepared_) {
        Prepare();
        playing_ = true;  // starts once prepared
        return;
    }
    playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    prepared_ = false;
    preparing_ = false;
    time_ = 0;
    frame_ = -1;
}

void VideoPlayer::SetFrame(long long f) {
    if (!prepared_ || !clip) return;
    f = std::clamp<long long>(f, 0, clip->frameCount - 1);
    time_ = f / clip->frameRate;
    frame_ = f;
    if (targetTexture) clip->CopyFrame(static_cast<int>(f), *targetTexture);
}

void VideoPlayer::ShowFrame() {
    long long f =
        std::min<long long>(static_cast<long long>(std::floor(time_ * clip->frameRate)), clip->frameCount - 1);
    // Several updates can fall within one frame's time, and this skips copying the same pixels
    // again.
    if (f == frame_) return;
    frame_ = f;
    if (targetTexture) clip->CopyFrame(static_cast<int>(f), *targetTexture);
}

void VideoPlayer::Update() {
    if (preparing_) {
        // Opened one frame after the request, as a decoder would answer.
        preparing_ = false;
        if (!url.empty()) clip = VideoClip::Open(url);
        if (!clip || !clip->Valid()) return;
        prepared_ = true;
        time_ = 0;
        frame_ = -1;
        // playing_ is off while the handlers run and restored afterwards. A handler that calls
        // Stop clears prepared_, so playback then stays off.
        bool wasPlaying = playing_;
        playing_ = false;
        prepareCompleted.Invoke(this);
        if (wasPlaying && prepared_) playing_ = true;
        return;
    }
    if (!playing_ || !prepared_ || !clip) return;
    // The first update after preparing shows frame 0 without adding time, so the clip starts at
    // its beginning.
    if (frame_ < 0) {
        ShowFrame();
        return;
    }
    time_ += Time::deltaTime();
    if (time_ >= clip->Length()) {
        if (isLooping) {
            // Keeps the overshoot: a 2 second clip that reaches 2.03 goes on from 0.03, so looping
            // does not drift.
            time_ = std::fmod(time_, clip->Length());
            loopPointReached.Invoke(this);
        } else {
            time_ = clip->Length();
            frame_ = clip->frameCount - 1;
            playing_ = false;
            loopPointReached.Invoke(this);
            return;
        }
    }
    ShowFrame();
}

}  // namespace eng
