#pragma once

// How the player left the share sheet.
enum class ShareResult { Success = 0, Failed = 1, Cancel = 2 };
