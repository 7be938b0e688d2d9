#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {

class Button;
class LocalAds;
class Node;
class Text;

// The full-screen view of the local ad stand-in's video: above everything, swallowing input, with the
// countdown, "Skip" (no reward), "Click", "Reward after close" (debug) and, once the countdown is over,
// "Close". It only reads LocalAds::CurrentVideo and calls its operations; without it the stand-in works the
// same (tests, headless runs). Shown while a video is on screen, hidden otherwise.
class LocalAdsOverlay : public Component {
    ENG_COMPONENT(LocalAdsOverlay)
public:
    static constexpr int kSortingOrder = 32000;

    LocalAdsOverlay() { WantUpdate(); }
    LocalAdsOverlay(const LocalAdsOverlay& other) : Component(other) { WantUpdate(); }

    // Creates the overlay's node in the current scene ("[LocalAdsOverlay]") unless one exists.
    static LocalAdsOverlay* Install();

    void Awake() override;
    void Update() override;

    bool Showing() const;
    Node* Panel() const { return panel_.Get(); }

private:
    static LocalAds* Ads();
    void Build();

    Handle<Node> panel_;
    Handle<Text> countdown_;
    Handle<Text> unit_;
    Handle<Button> skip_;
    Handle<Button> close_;
    Handle<Button> rewardAfterClose_;
    std::string shownText_;
};

}  // namespace eng
