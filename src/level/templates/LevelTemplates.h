#pragma once

// Registers the level piece (Plumora_Level::kTemplatePath) and the level dropper's skin
// (Cloud_Level::kSkinTemplatePath). Call at start-up after the tables; calling again is harmless.
void RegisterLevelTemplates();
