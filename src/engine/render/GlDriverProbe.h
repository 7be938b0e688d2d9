#pragma once
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

namespace eng {

// Whether a GL driver of this GL_RENDERER name rasterises on the CPU (llvmpipe, softpipe, the software
// rasteriser): drawing through it costs about twice the CPU of our own rasteriser.
bool GlDriverDrawsOnTheCpu(std::string_view glRenderer);

// What a window does with a GL driver of this name (an empty name: none could be made).
enum class WindowDrawing { Gl, Software };
WindowDrawing DrawingForGlDriver(std::string_view glRenderer, bool acceptCpuGl);

// Asks an X server's GL driver for its GL_RENDERER on a thread of its own, over a connection of its own:
// loading the driver and making a context take longer than opening the window itself, and a window that
// starts in software only needs the answer on a real GPU.
class GlDriverProbe {
public:
    // Starts asking the X display of that name ("" for $DISPLAY).
    explicit GlDriverProbe(std::string display);
    // Starts asking the display a window of SDL's X11 driver is on; null for a window of any other driver.
    static std::unique_ptr<GlDriverProbe> ForWindow(SDL_Window* window);
    ~GlDriverProbe();
    GlDriverProbe(const GlDriverProbe&) = delete;
    GlDriverProbe& operator=(const GlDriverProbe&) = delete;

    // The driver's GL_RENDERER once the probe is done ("" when no GL context could be made), nothing before.
    std::optional<std::string> Answer();
    // Waits for the answer.
    std::string Wait();

private:
    std::future<std::string> answer_;
    std::optional<std::string> taken_;
};

}  // namespace eng
