#pragma once

// Registers the code-built templates the start-up needs: the window framework's (UI root, dialogs,
// widgets), the loading window, every subsystem's windows and pieces, and the table of placeholder
// windows (PlaceholderWindow). Call it once before the first scene; calling it again is harmless.
class AppTemplates {
public:
    static void Register();
    // Only the placeholder windows' table.
    static void RegisterPlaceholders();
};
