#pragma once
#include <functional>
#include <map>
#include <memory>

#include "app/SceneSingleton.h"
#include "app/Timer_Stopwatch.h"

// The high-level merge offer's trigger and quiet time. A listed merge registers its level with Show; each
// registration restarts the quiet time, and when it runs out during play the offer window opens for the
// highest level waiting, with its grant action. Refresh (every classic or level restart) forgets all of it
// and closes an open offer unless its video is playing. Main thread; the stopwatch ticks once per frame.
class PMMergeTipHelper : public SceneSingleton<PMMergeTipHelper> {
    ENG_COMPONENT(PMMergeTipHelper)
public:
    static constexpr float kDefaultTipTime = 6;

    PMMergeTipHelper() { WantUpdate(); }
    PMMergeTipHelper(const PMMergeTipHelper& other) : SceneSingleton(other) { WantUpdate(); }

    float waitTime = 0;
    std::unique_ptr<Timer_Stopwatch> timer_Stopwatch;
    int timerMaxLevel = 0;
    std::function<void()> onOk;
    std::function<void()> onCancel;

    // How many offers each level raised since the last refresh.
    std::map<int, int>& pmMergeTimeDic() { return _pmMergeTimeDic; }

    void Show(int level, std::function<void()> ok, std::function<void()> cancel);
    void Refresh();
    void TimerFinish();

    void Update() override;

protected:
    void OnInit() override;

private:
    std::map<int, int> _pmMergeTimeDic;
};
