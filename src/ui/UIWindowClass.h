#pragma once

namespace eng {
class Node;
}
class BaseWindow;

// A window class as the window manager addresses it: the id every registry uses (the record itself), the
// class name for log lines, the template path (the class's UI_RES_PATH, null when it declares none) and how
// to get or add its component on a template copy. One per class for the process lifetime: Of<T> for a
// window class of its own, PlaceholderWindow::Register for a window known only by name, layer and path.
struct UIWindowClass {
    const UIWindowClass* id;
    const char* name;
    const char* resPath;
    BaseWindow* (*getOrBindScript)(eng::Node* root, const UIWindowClass& type);

    template <class T>
    static const UIWindowClass& Of();

    friend bool operator==(const UIWindowClass& a, const UIWindowClass& b) { return a.id == b.id; }
};

// Inside a window class's body: the class's name and window identity. `class Panel_X : public BaseWindow {
// UI_WINDOW(Panel_X) UI_RES_PATH("UITemplates/Panel_X/Panel_X") ... };`
#define UI_WINDOW(ClassName)                                                                            \
    ENG_COMPONENT(ClassName)                                                                            \
public:                                                                                                 \
    const ::UIWindowClass& GetWindowClass() const override { return ::UIWindowClass::Of<ClassName>(); } \
                                                                                                        \
private:

// The template path of a window class: "UITemplates/" + folder + "/" + template name.
#define UI_RES_PATH(path)                         \
public:                                           \
    static constexpr const char* kResPath = path; \
                                                  \
private:

namespace ui_detail {
template <class T>
constexpr const char* ResPathOf() {
    if constexpr (requires { T::kResPath; })
        return T::kResPath;
    else
        return nullptr;
}
template <class T>
BaseWindow* GetOrBind(eng::Node* root, const UIWindowClass& type);
}  // namespace ui_detail

template <class T>
const UIWindowClass& UIWindowClass::Of() {
    static const UIWindowClass c{&c, T::kName, ui_detail::ResPathOf<T>(), &ui_detail::GetOrBind<T>};
    return c;
}

// Defined where Node is complete (BaseWindow.h).
