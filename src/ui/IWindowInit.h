#pragma once

// Components inside a window template that want to hear once that their window finished its initialisation.
class IWindowInit {
public:
    virtual ~IWindowInit() = default;
    virtual void OnWindowInitEnd() = 0;
};
