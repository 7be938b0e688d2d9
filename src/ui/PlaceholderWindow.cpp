/*
 * Lets windows described only by a table entry be opened through a window class of their own, all
 * served by one component type. Register fills a static table and adds a plain template where the
 * path has none. Bind stamps the class on the component, and OnInitProperty uses it to look up the
 * entry's layer and mask. A class is recognized by its address, so entries must stay where they
 * were first stored.
 */
#include "ui/PlaceholderWindow.h"

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "ui/templates/UIBuilder.h"

// The class points to itself and into the entry's strings, so a copy or move of this struct would
// still point at the old one.
struct PlaceholderWindow::Registered {
    Entry entry;
    UIWindowClass windowClass;
};

namespace {

// Top2 is not in the list, so such an entry gets the full-screen look.
bool IsPopup(UIWindowType layer) {
    return layer == UIWindowType::Popup || layer == UIWindowType::Popup2 || layer == UIWindowType::Top;
}

eng::Node* BuildPlainTemplate(eng::Node* parent, const PlaceholderWindow::Entry& entry) {
    eng::Node* root = ui::WindowRoot(parent, entry.name);
    if (IsPopup(entry.layer)) {
        eng::Node* card = ui::Card(root, "trans_Card", ui::At({0, 0}, {860, 600}));
        ui::Ribbon(card, entry.name, "Panel_Ribbon", false);
        // The click and back-key handlers find this button by its name; the full-screen look has
        // none, so there the back key does nothing.
        ui::Button(card, "btn_close", ui::At({0, -170}, {360, 150}), {.label = "OK"});
    } else {
        ui::Image(root, "img_BG", ui::Stretch(), {.color = ui::colors::kCream, .raycastTarget = true});
        eng::Node* card = ui::Card(root, "trans_Card", ui::At({0, 0}, {900, 520}));
        ui::Ribbon(card, entry.name, "Panel_Ribbon", false);
    }
    return root;
}

}  // namespace

std::deque<PlaceholderWindow::Registered>& PlaceholderWindow::Table() {
    // A deque keeps its elements in place when more are added at the end; a vector would move them
    // and break the class pointers. Being local, the table is built at first use.
    static std::deque<Registered> table;
    return table;
}

void PlaceholderWindow::Register(const std::vector<Entry>& table) {
    for (const Entry& entry : table) {
        // An unknown name gives a null class, which matches no entry, so Find returns null and the
        // entry is added.
        if (const Registered* known = Find(Class(entry.name))) {
            const Entry& e = known->entry;
            if (e.resPath != entry.resPath || e.layer != entry.layer || e.mask != entry.mask)
                ZelmorDebug::LogWarning(
                    eng::Format("placeholder window {0} registered again differently; the first "
                                "entry stays",
                                entry.name));
            continue;
        }
        // Stored with an empty class first, because the class needs the final addresses of itself
        // and of the strings.
        Registered* r = &Table().emplace_back(Registered{entry, {}});
        r->windowClass = UIWindowClass{&r->windowClass, r->entry.name.c_str(), r->entry.resPath.c_str(), &Bind};
        auto& templates = eng::TemplateRegistry::Instance();
        if (!templates.Has(r->entry.resPath)) {
            // The builder keeps its own copy of the entry, independent of the table.
            const Entry look = r->entry;
            templates.Register(r->entry.resPath,
                               [look](eng::Node* parent) { return BuildPlainTemplate(parent, look); });
        }
    }
}

const UIWindowClass* PlaceholderWindow::Class(std::string_view name) {
    for (const Registered& r : Table())
        if (r.entry.name == name) return &r.windowClass;
    return nullptr;
}

const PlaceholderWindow::Registered* PlaceholderWindow::Find(const UIWindowClass* type) {
    for (const Registered& r : Table())
        if (&r.windowClass == type) return &r;
    return nullptr;
}

BaseWindow* PlaceholderWindow::Bind(eng::Node* root, const UIWindowClass& type) {
    if (!root) return nullptr;
    // The plain templates carry no window component, so it is added here; a template that already
    // has one keeps it.
    auto* window = root->GetOrAddComponent<PlaceholderWindow>();
    window->class_ = &type;
    return window;
}

const UIWindowClass& PlaceholderWindow::GetWindowClass() const {
    if (class_) return *class_;
    // Not made by the window manager: a class of its own, with no template.
    static const UIWindowClass unbound{&unbound, kName, nullptr, &Bind};
    return unbound;
}

void PlaceholderWindow::OnInitProperty(UIWindowProperty& property) {
    // With no class or an unknown one, the property keeps the values it came with.
    if (const Registered* r = Find(class_)) {
        property.windowType = r->entry.layer;
        property.bgMaskMode = r->entry.mask;
    }
}

void PlaceholderWindow::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_close") Hide();
}

void PlaceholderWindow::OnAndroidBackDown() {
    // The back key acts as a click on the close button.
    if (eng::Node* close = GetNode()->DeepFind("btn_close")) OnClickCollider(close);
}
