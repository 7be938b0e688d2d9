#pragma once

// What the platform's share sheet says when it closes: the content was shared, it was not, or it cannot tell.
enum class ShareSheetAnswer { Shared, NotShared, Unknown };
