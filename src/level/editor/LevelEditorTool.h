#pragma once
#include <string>

#include "level/FruitEditorLevelData.h"

// The labels the level editor shows for the level file's choices.
class LevelEditorTool {
public:
    // The display label of an enumeration member, or the member's name when it has none.
    template <class E>
    static std::string GetLabelText(E value) {
        if (const char* label = Label(value)) return label;
        const char* name = EnumName(value);
        return name ? name : std::string();
    }

private:
    static const char* Label(CompoundMethod v);
    static const char* Label(DropMethod v);
    static const char* Label(TargetTranType v);
    static const char* Label(LevelMode v);
};
