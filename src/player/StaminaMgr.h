#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/SceneSingleton.h"

namespace cfg {
class LB_GameConfigurationConfig;
}

enum class StamainStte { Recover = 0, Full = 1, Inifinite = 2 };

// Stamina, the level mode's entry currency: one unit back per OneStaminaRecoverSecond up to
// MaxStaminaRecover, and periods of unlimited stamina. The count and the two marks (Unix seconds as decimal
// text, empty for none) live in the player record; this keeps the clock running every frame and the
// countdown text that the counters and the refill window show. Main thread only.
class StaminaMgr : public SceneSingleton<StaminaMgr> {
    ENG_COMPONENT(StaminaMgr)
public:
    StaminaMgr() = default;
    StaminaMgr(const StaminaMgr& other) : SceneSingleton(other) {}

    // "HH:mm:ss" of the infinite period left (total hours), "mm:ss" of the recovery period left, or "Full".
    const std::string& staminaRecoverTime() const { return staminaRecoverTime_; }
    StamainStte stamainStte = StamainStte::Recover;
    bool isInfiniteStaminaTimeMode = false;
    const cfg::LB_GameConfigurationConfig* lb_GameConfigurationConfig = nullptr;

    int stamina();
    bool AddStamina(int num);
    // Ignores the infinite period: callers that should not charge during one test it first.
    bool SubStamina(int num);
    void AddInfiniteStaminaTime(double minutes);
    bool IsStamainEnough();
    bool IsInifiniteStamain() const { return isInfiniteStaminaTimeMode; }
    void RefreshIsInfiniteMode();
    // One step of the recovery clock (the frame update; tests call it directly).
    void Refresh();

    int OneStaminaRecoverSecond() const;
    int MaxStaminaRecover() const;

    // A stored mark as Unix seconds; none for empty or unparsable text.
    static std::optional<std::int64_t> ParseMark(const std::string& text);
    static std::string FormatMmSs(std::int64_t seconds);
    static std::string FormatHhMmSs(std::int64_t seconds);

    void Start() override;
    void Update() override { Refresh(); }

protected:
    void OnInit() override;

private:
    std::string staminaRecoverTime_;
};
