#pragma once

// The debug panel's template; debug builds only.
#ifndef NDEBUG
namespace GMTemplate {
void Register();
}
#endif
