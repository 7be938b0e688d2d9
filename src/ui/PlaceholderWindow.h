#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/BaseWindow.h"
#include "ui/UIWindowBgMaskMode.h"
#include "ui/UIWindowClass.h"
#include "ui/UIWindowType.h"

// A window that exists only by name, layer and template path until its own subsystem builds it: one
// table registers them, the window manager shows, pre-loads and hides them like any other window, by the
// class PlaceholderWindow::Class(name) gives, and they do nothing else.
//
//   PlaceholderWindow::Register({{"Panel_NoADTip", "UITemplates/Panel_NoADTip/Panel_NoADTip", UIWindowType::Popup}});
//   UIManager::Instance()->ShowWindow(*PlaceholderWindow::Class("Panel_NoADTip"));
//
// A path with no template of its own gets a plain one: a card titled with the window's name, with a
// "btn_close" button on popups. A window class registered later with a real template replaces it there.
class PlaceholderWindow : public BaseWindow {
    ENG_COMPONENT(PlaceholderWindow)
public:
    struct Entry {
        std::string name;
        std::string resPath;
        UIWindowType layer = UIWindowType::Popup;
        UIWindowBgMaskMode mask = UIWindowBgMaskMode::None;
    };

    PlaceholderWindow() = default;
    PlaceholderWindow(const PlaceholderWindow& other) = default;

    // Each name once, for the process lifetime; a name registered again keeps its first entry (a different
    // second entry is logged).
    static void Register(const std::vector<Entry>& table);
    // The window class of a registered name; null for a name never registered.
    static const UIWindowClass* Class(std::string_view name);

    const UIWindowClass& GetWindowClass() const override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    // A placeholder popup's only button closes it, so it never traps the player behind it.
    void OnClickCollider(eng::Node* clicked) override;
    // The back key on a placeholder popup does what its button does.
    void OnAndroidBackDown() override;

private:
    struct Registered;
    // Never erased: the window classes point into it for the process lifetime.
    static std::deque<Registered>& Table();
    static BaseWindow* Bind(eng::Node* root, const UIWindowClass& type);
    static const Registered* Find(const UIWindowClass* type);

    const UIWindowClass* class_ = nullptr;
};
