#pragma once
#include <any>
#include <functional>
#include <vector>

#include "engine/canvas/UIEvent.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class GBookUIPage;

// A row of full-width pages shown one at a time and turned like a book (the pages are GBookUIPage
// subclasses, in book order). Going back from the first page or forward from the last ends the book
// through onPageEnd_Head / onPageEnd_End; the owner normally closes its window then. The mask blocks
// input while a turn animates.
class GBookUIContainer : public eng::Component {
    ENG_COMPONENT(GBookUIContainer)
public:
    GBookUIContainer() = default;
    GBookUIContainer(const GBookUIContainer& other);

    int nowOrder = 0;  // for the owner; the book never sets it
    eng::UIEvent<const std::any&> onPageEnd_Head;
    eng::UIEvent<const std::any&> onPageEnd_End;
    eng::UIEvent<int> onPageChange;     // a page starts to come in by a turn
    eng::UIEvent<int> afterPageChange;  // it has arrived
    eng::Handle<eng::Node> mask;
    std::vector<eng::Handle<GBookUIPage>> gBookUIPages;
    int pageCount() const { return static_cast<int>(gBookUIPages.size()); }

    // Once, by the owner's initialisation; any callback may be null.
    void InitSet(std::function<void(const std::any&)> head, std::function<void(const std::any&)> end,
                 std::function<void(int)> change, std::function<void(int)> afterChange);
    // Back to page 0, showing the data (each time the owning window has been shown).
    void Refresh(const std::any& data);
    void JumpToPage(int order, const std::any& data, bool isAnime);
    void ShowMask(bool show);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.nowOrder, s.mask, s.gBookUIPages);
    }
};
