#pragma once

// The computer opponent's hand: waiting to begin, stopped, thinking, and the two ways of choosing a drop.
enum class Cloud_AICtrState { Start = 0, Stop = 1, Thinking = 2, RandomDrop = 3, MergeDrop = 4 };

inline const char* EnumName(Cloud_AICtrState s) {
    switch (s) {
        case Cloud_AICtrState::Start:
            return "Start";
        case Cloud_AICtrState::Stop:
            return "Stop";
        case Cloud_AICtrState::Thinking:
            return "Thinking";
        case Cloud_AICtrState::RandomDrop:
            return "RandomDrop";
        case Cloud_AICtrState::MergeDrop:
            return "MergeDrop";
    }
    return nullptr;
}
