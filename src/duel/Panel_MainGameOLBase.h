#pragma once
#include <functional>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "play/GameMediation.h"
#include "ui/BaseWindow.h"

class Cloud;
class CloudController;
class Img_loseCtr;
class GImage_SizeAdaptive;
class Rank_DragModel;

// The part of the duel screen that works like the classic box: the own box with its dropper, input and
// lose line, the next-piece preview, the score, the coupling of the game state to input and lose line,
// the inner panels' pop animations and the dispatch of the named buttons. Only Panel_MainGameOnline
// derives from it; it is never shown by itself. Subscriptions are tokens held for the window's lifetime.
class Panel_MainGameOLBase : public BaseWindow {
public:
    Panel_MainGameOLBase();
    Panel_MainGameOLBase(const Panel_MainGameOLBase& other);

    eng::Handle<eng::RectTransform> safeArea;
    eng::Handle<eng::Node> tra_randPM;
    eng::Handle<GImage_SizeAdaptive> img_pm1;
    eng::Handle<eng::Text> txt_step;
    eng::Handle<eng::BoxCollider2D> coll_lose;
    eng::Handle<eng::Image> img_lose;
    eng::Handle<eng::Node> tra_pause;
    eng::Handle<eng::Node> tra_challengeLose;
    eng::Handle<eng::Text> txt_score;
    eng::Handle<eng::Node> mask;
    eng::Handle<Cloud> cloud;
    eng::Handle<CloudController> cloudController;
    eng::Handle<Img_loseCtr> img_LoseCtr;
    eng::Handle<Rank_DragModel> rank;

    std::vector<eng::Handle<eng::Node>> curShowTrans;
    std::vector<eng::Handle<eng::Node>> curHideTrans;
    eng::Vec2 _losePos{};
    eng::Vec2 _bubbleStartPos{};
    float timeStart = 0;  // real seconds since start-up
    bool half = false;

    // Prepares a game: counters, score, state `playing`, a fresh dropper, then InitPipeline.
    void RestartGame();
    void InitPipeline_New();
    void LoseAction();
    void ShowTransAnimation(eng::Node* panel, std::function<void()> onFinished = {});
    void HideTransAnimation(eng::Node* panel, std::function<void()> onFinished = {});
    void RefreshRank();

    virtual void OnInitClould() {}
    virtual void InitPipeline() {}
    virtual void Lose() {}
    virtual void AniEnd() { EndLoseAction(); }
    virtual void EndLoseAction() {}
    virtual void Save() {}

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnApplicationPause(bool paused) override;
    void OnAndroidBackDown() override;
    void RemapReferences(const eng::CloneMap& map) override;
    friend struct eng::CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.tra_randPM, s.img_pm1, s.txt_step, s.coll_lose, s.img_lose, s.tra_pause,
                 s.tra_challengeLose, s.txt_score, s.mask, s.cloud, s.cloudController, s.img_LoseCtr, s.rank,
                 s._bubbleStartPos);
    }

    void OnGameStateChange(GameState state);
    void _UpdatePieline(int now, int next);
    void _UpdateScore(int score);

    std::vector<eng::Subscription> subscriptions_;
};
