/*
 * Wraps SDL's clipboard and text input, with a static string standing in while SDL's video
 * subsystem is not initialised.
 */
#include "engine/canvas/Clipboard.h"

#include <SDL.h>

namespace eng {
namespace {
std::string& Local() {
    static std::string s;
    return s;
}
bool HaveVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

std::string Clipboard::GetText() {
    if (!HaveVideo()) return Local();
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

void Clipboard::SetText(const std::string& utf8) {
    // Written with video too, so GetText still has this text if video is shut down later.
    Local() = utf8;
    if (HaveVideo()) SDL_SetClipboardText(utf8.c_str());
}

void Clipboard::StartTextInput() {
    if (HaveVideo()) SDL_StartTextInput();
}

void Clipboard::StopTextInput() {
    if (HaveVideo()) SDL_StopTextInput();
}

}  // namespace eng
