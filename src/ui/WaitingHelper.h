#pragma once

// The waiting overlay from anywhere. Not counted: one Hide removes it however many Show calls came before,
// so it is no lock between two waits.
class WaitingHelper {
public:
    static void Show();
    static void Hide();
};
