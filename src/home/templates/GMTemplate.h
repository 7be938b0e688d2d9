#pragma once

// The debug panel's template.
namespace GMTemplate {
void Register();
}
