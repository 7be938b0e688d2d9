#pragma once

// Registers the code-built templates the start-up needs: the window framework's (UI root, dialogs,
// widgets), the loading window, and a plain placeholder template for every window the start-up opens
// whose own template is not registered yet. Call it once before the first scene; calling it again is
// harmless. Templates registered later with the same path replace the placeholders.
class AppTemplates {
public:
    static void Register();
    // Only the placeholders (for paths still without a template).
    static void RegisterPlaceholders();
};
