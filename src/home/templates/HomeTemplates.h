#pragma once

// Registers the templates of the home window and its satellites (name entry, profile, avatar editor,
// settings, rating).
namespace HomeTemplates {
void Register();
}
