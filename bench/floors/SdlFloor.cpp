// The least SDL asks of a program that shows what the game shows, for the benchmarks' floors:
//   sdl_floor first-frame headless|windowed   the game's output (an off-screen 1080x1920 surface with the
//                                             software renderer, or a 540x960 window with the renderer the
//                                             game would take), cleared once and presented; then prints
//                                             "sdl_floor: first frame" and ends
//   sdl_floor present SECONDS                 that window, a full frame uploaded and presented 60 times a
//                                             second for SECONDS
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Output {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

bool Open(bool headless, Output& out) {
    if (headless) {
        out.surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        out.renderer = out.surface ? SDL_CreateSoftwareRenderer(out.surface) : nullptr;
        return out.renderer != nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    out.window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!out.window) return false;
    out.renderer = SDL_CreateRenderer(out.window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!out.renderer) out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    return out.renderer != nullptr;
}

void Present(const Output& out) {
    if (out.window)
        SDL_RenderPresent(out.renderer);
    else
        SDL_RenderFlush(out.renderer);
}

int FirstFrame(bool headless) {
    Output out;
    if (!Open(headless, out)) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PumpEvents();
    SDL_SetRenderDrawColor(out.renderer, 255, 248, 230, 255);
    SDL_RenderClear(out.renderer);
    Present(out);
    std::printf("sdl_floor: first frame\n");
    std::fflush(stdout);
    return 0;
}

int PresentFor(double seconds) {
    Output out;
    if (!Open(false, out)) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(out.renderer, &w, &h);
    SDL_Texture* frame = SDL_CreateTexture(out.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (Uint32 n = 0; Clock::now() < end; ++n) {
        const auto frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // A new picture every frame, as a game's frame is.
        std::fill(pixels.begin(), pixels.end(), 0xFF000000u | (n * 2654435761u >> 8));
        SDL_UpdateTexture(frame, nullptr, pixels.data(), w * 4);
        SDL_RenderCopy(out.renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(out.renderer);
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "first-frame") == 0) return FirstFrame(std::strcmp(argv[2], "headless") == 0);
    if (argc == 3 && std::strcmp(argv[1], "present") == 0) return PresentFor(std::atof(argv[2]));
    std::fprintf(stderr, "usage: sdl_floor first-frame headless|windowed | present SECONDS\n");
    return 2;
}
