#pragma once

// Registers the building templates: the home background window, the task window and the building part.
namespace BuildTemplates {
void Register();
}
