#pragma once
#include "app/SceneSingleton.h"
#include "ui/BaseUIManagerCore.h"

// A window manager that lives as a scene singleton (UIManager is BaseUIManager<UIManager>).
template <class T>
class BaseUIManager : public SceneSingleton<T, BaseUIManagerCore> {
protected:
    BaseUIManager() = default;
    BaseUIManager(const BaseUIManager& other) : SceneSingleton<T, BaseUIManagerCore>(other) {}
};
