/*
 * Maps four enumerations of the level file to display labels, with the overload chosen by the
 * argument's type. Null is a normal answer: it tells GetLabelText to fall back on the member's own
 * name.
 */
#include "level/editor/LevelEditorTool.h"

const char* LevelEditorTool::Label(CompoundMethod v) {
    switch (v) {
        case CompoundMethod::UpLevel:
            return "Merge up";
        case CompoundMethod::DownLevel:
            return "Merge down";
        case CompoundMethod::None:
            return "No merge result";
    }
    // Reached just by a value outside the enumeration, such as one cast from a number. Leaving out
    // a default case lets a compiler warn when a new member has no case.
    return nullptr;
}

const char* LevelEditorTool::Label(DropMethod v) {
    switch (v) {
        case DropMethod::Normal:
            return "Weighted";
        case DropMethod::Template:
            return "Scripted";
        case DropMethod::Merge:
            return "At merge counts";
        case DropMethod::Special:
        case DropMethod::None:
            // Both members share this answer and so appear under their own names.
            return nullptr;
    }
    return nullptr;
}

const char* LevelEditorTool::Label(TargetTranType v) {
    switch (v) {
        case TargetTranType::Plumora:
            return "Piece";
        case TargetTranType::MapProp:
            return "Map prop";
        case TargetTranType::Plumora_Buff:
            return "Buffed piece";
        case TargetTranType::MapProp_Plumora:
            return "Prop holding a piece";
        case TargetTranType::None:
            return nullptr;
    }
    return nullptr;
}

const char* LevelEditorTool::Label(LevelMode v) {
    switch (v) {
        case LevelMode::Normal:
            return nullptr;
        case LevelMode::Reward:
            return "Reward level";
    }
    return nullptr;
}
