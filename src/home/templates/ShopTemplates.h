#pragma once

namespace eng {
class Node;
}

// The home window's Shop tab (its three pages and their cells) and the gold popup.
namespace ShopTemplates {
// The tab page under the home window's safe area, named "childPanel_Shop".
eng::Node* BuildShopTab(eng::Node* safeArea);
void Register();
}  // namespace ShopTemplates
