#pragma once

// The duel screen and its popups. Call at start-up with the other window templates.
void RegisterDuelTemplates();
