#pragma once

// The new-skin tip, the skin list popup with its skin buttons, and the ad tip popup.
namespace SkinTipTemplates {
void Register();
}
