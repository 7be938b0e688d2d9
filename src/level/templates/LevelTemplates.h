#pragma once

// Registers the level piece (Plumora_Level::kTemplatePath) and the level dropper's skin
// (Cloud_Level::kSkinTemplatePath). Call at start-up after the tables; calling again is harmless.
void RegisterLevelTemplates();

// Registers the map props with classes of their own so far ("MapPropTemplate/" + the rows' TemplateName):
// the wooden, sliding and sticky boxes, the stones, and the two separators. Part of RegisterLevelTemplates.
void RegisterMapPropTemplates();

// The merge buffs, the frozen buff and the level items ("SceneObject/BuffTemplate/...",
// "SceneObject/LevelModeItem/..."). Part of RegisterLevelTemplates.
void RegisterBuffAndItemTemplates();

// The combo chain hint, built into the level window's piece container.
class PMComboHint;
namespace eng {
class Node;
}
PMComboHint* BuildComboHint(eng::Node* container);

// The level game window and the level entry window.
void RegisterLevelWindowTemplates();

// The extra moves offer and the level result window.
void RegisterLevelEndTemplates();

// The checkpoint map, the level select list and the level guide overlay.
void RegisterLevelMapTemplates();
