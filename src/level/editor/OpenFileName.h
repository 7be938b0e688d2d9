#pragma once
#include <cstdint>
#include <string>

// The desktop open-file dialog's record, field for field in its order, as the level editor fills it. Nothing
// in this build opens a dialog with it; the handle and pointer fields start at 0.
struct OpenFileName {
    int structSize = 0;
    std::intptr_t dlgOwner = 0;
    std::intptr_t instance = 0;
    std::string filter;
    std::string customFilter;
    int maxCustFilter = 0;
    int filterIndex = 0;
    std::string file;
    int maxFile = 0;
    std::string fileTitle;
    int maxFileTitle = 0;
    std::string initialDir;
    std::string title;
    int flags = 0;
    std::int16_t fileOffset = 0;
    std::int16_t fileExtension = 0;
    std::string defExt;
    std::intptr_t custData = 0;
    std::intptr_t hook = 0;
    std::string templateName;
    std::intptr_t reservedPtr = 0;
    int reservedInt = 0;
    int flagsEx = 0;
};
