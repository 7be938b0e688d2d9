#pragma once

// The windows before and after a duel: mode chooser, matchmaking, gadget setup, instructions, result.
void RegisterMatchTemplates();
