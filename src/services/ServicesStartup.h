#pragma once

// The services' part of the start-up sequence. In the order the sequence runs them:
// - InstallPlayerHooks with the links between the folders, before any step (the global settings manager's
//   initialisation starts analytics);
// - CreateManagers in the manager step, where the ad facade comes (the local video view when the ads are
//   the local stand-in, ads, the second attribution service's start, the attribution manager, the deep-link
//   manager);
// - BasicEvent::ActivateApp after the managers; AttributionSdkManager::Login after the first window;
//   PlumoraEvent::F_Loading_1 at the end.
class ServicesStartup {
public:
    // Points the player subsystem's hooks (analytics start, its senders, the rewarded-video door) at the services.
    static void InstallPlayerHooks();
    static void CreateManagers();
};
