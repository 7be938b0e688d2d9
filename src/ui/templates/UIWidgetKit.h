#pragma once
#include <functional>
#include <string>

#include "ui/templates/UIBuilder.h"

class GBookUIContainer;
class GBookUIPage;
class GFloatingText;
class GImgLoader;
class PageIndicator;
class UISpriteLoader;
class UIVideoPlayer;
namespace General {
class GUICyclicList_V;
}

// Template parts of the widget kit (page book, cyclic list, loaders, video view, floating text, dots),
// each a named node under parent with everything its component needs.
namespace ui {

// A page book over `place`: `pages` full-size pages, each with "btn_Back" and "btn_Next" at its bottom
// corners and a "content" rectangle; addPage adds the page's component (a GBookUIPage subclass) to each
// page node. The "mask" blocks input while a page turns.
GBookUIContainer* PageBook(eng::Node* parent, std::string name, const Place& place, int pages,
                           const std::function<GBookUIPage*(eng::Node* page)>& addPage);
// A row of page dots ("point_parent" laid out left to right) with its two dot templates.
PageIndicator* PageDots(eng::Node* parent, std::string name, const Place& place);
// A vertical scroll view ("viewport" clipping "content", anchored at the top) with a cyclic list on it; the
// cell template is built inactive under the list by makeCell and handed to the list.
General::GUICyclicList_V* CyclicList(eng::Node* parent, std::string name, const Place& place,
                                     const std::function<eng::Component*(eng::Node* list)>& makeCell);
// An icon slot: "img" fitted to the slot, and a count label "txt_Num" in its lower right corner.
UISpriteLoader* SpriteLoader(eng::Node* parent, std::string name, const Place& place, bool withCount = false);
// A picture slot: "raw_Img" over the slot, the looks "obj_Textured" / "obj_Textureless" and "btn_Cancel".
GImgLoader* ImgLoader(eng::Node* parent, std::string name, const Place& place);
// A video view: the raw image and its player, a "cover" group with a picture, and a progress "slider".
UIVideoPlayer* VideoView(eng::Node* parent, std::string name, const Place& place);
// A bold "+Ns" text that floats up.
GFloatingText* FloatingText(eng::Node* parent, std::string name, const Place& place);

}  // namespace ui
