#include "engine/render/GlDriverProbe.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <chrono>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

bool GlDriverDrawsOnTheCpu(std::string_view glRenderer) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    return false;
}

WindowDrawing DrawingForGlDriver(std::string_view glRenderer, bool acceptCpuGl) {
    if (glRenderer.empty()) return WindowDrawing::Software;
    return acceptCpuGl || !GlDriverDrawsOnTheCpu(glRenderer) ? WindowDrawing::Gl : WindowDrawing::Software;
}

namespace {

// The Xlib and GLX calls of the probe, from the libraries SDL itself loads for a GL window on X.
struct GlxCalls {
    decltype(&XOpenDisplay) openDisplay;
    decltype(&XCloseDisplay) closeDisplay;
    decltype(&XDefaultScreen) defaultScreen;
    decltype(&XRootWindow) rootWindow;
    decltype(&XCreateColormap) createColormap;
    decltype(&XFreeColormap) freeColormap;
    decltype(&XCreateWindow) createWindow;
    decltype(&XDestroyWindow) destroyWindow;
    decltype(&XFree) free;
    decltype(&glXChooseVisual) chooseVisual;
    decltype(&glXCreateContext) createContext;
    decltype(&glXDestroyContext) destroyContext;
    decltype(&glXMakeCurrent) makeCurrent;
    decltype(&glGetString) getString;
};

template <typename F>
bool Bind(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// Null when a library or a call is missing. The libraries stay loaded: the driver keeps threads and state
// of its own past its last context.
const GlxCalls* Glx() {
    static const GlxCalls* calls = []() -> const GlxCalls* {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !gl) return nullptr;
        static GlxCalls c;
        bool all = Bind(x11, "XOpenDisplay", c.openDisplay) && Bind(x11, "XCloseDisplay", c.closeDisplay) &&
                   Bind(x11, "XDefaultScreen", c.defaultScreen) && Bind(x11, "XRootWindow", c.rootWindow) &&
                   Bind(x11, "XCreateColormap", c.createColormap) && Bind(x11, "XFreeColormap", c.freeColormap) &&
                   Bind(x11, "XCreateWindow", c.createWindow) && Bind(x11, "XDestroyWindow", c.destroyWindow) &&
                   Bind(x11, "XFree", c.free) && Bind(gl, "glXChooseVisual", c.chooseVisual) &&
                   Bind(gl, "glXCreateContext", c.createContext) && Bind(gl, "glXDestroyContext", c.destroyContext) &&
                   Bind(gl, "glXMakeCurrent", c.makeCurrent) && Bind(gl, "glGetString", c.getString);
        return all ? &c : nullptr;
    }();
    return calls;
}

// GL_RENDERER of a context made as SDL makes a window's (RGBA, double-buffered, direct where it can be) in
// an unmapped window of the display; "" when any of it fails.
std::string AskDriver(const std::string& displayName) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;  // the GL driver keeps some of its allocations to the end
#endif
    const GlxCalls* x = Glx();
    if (!x) return "";
    Display* display = x->openDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display) return "";
    std::string name;
    const int screen = x->defaultScreen(display);
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    if (XVisualInfo* visual = x->chooseVisual(display, screen, attributes)) {
        const ::Window root = x->rootWindow(display, screen);
        XSetWindowAttributes set{};
        set.colormap = x->createColormap(display, root, visual->visual, AllocNone);
        const ::Window window = x->createWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput,
                                                visual->visual, CWColormap | CWBorderPixel, &set);
        if (GLXContext context = x->createContext(display, visual, nullptr, True)) {
            if (x->makeCurrent(display, window, context)) {
                if (const GLubyte* text = x->getString(GL_RENDERER)) name = reinterpret_cast<const char*>(text);
                x->makeCurrent(display, None, nullptr);
            }
            x->destroyContext(display, context);
        }
        x->destroyWindow(display, window);
        x->freeColormap(display, set.colormap);
        x->free(visual);
    }
    x->closeDisplay(display);
    return name;
}

}  // namespace

GlDriverProbe::GlDriverProbe(std::string display)
    : answer_(std::async(std::launch::async, [display = std::move(display)] { return AskDriver(display); })) {}

std::unique_ptr<GlDriverProbe> GlDriverProbe::ForWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    // The libraries load on the probe's thread; the name is read straight from SDL's connection.
    const char* name = info.info.x11.display ? DisplayString(info.info.x11.display) : nullptr;
    return std::make_unique<GlDriverProbe>(name ? name : "");
}

GlDriverProbe::~GlDriverProbe() {
    if (answer_.valid()) answer_.wait();
}

std::optional<std::string> GlDriverProbe::Answer() {
    if (!taken_ && answer_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) taken_ = answer_.get();
    return taken_;
}

std::string GlDriverProbe::Wait() {
    if (!taken_) taken_ = answer_.get();
    return *taken_;
}

}  // namespace eng
