/*
 * Runs an Xvfb as a child process and looks at SDL windows from the X server's side. Start forks
 * the server and learns its display number through a pipe, and the destructor ends and reaps that
 * process. ReadWindow and ExposeWindow use no state of the object: they take the X connection and
 * window id from the SDL window itself.
 */
#include "tests/desktop_display/VirtualXServer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Zorva::Testing {

namespace {

// SDL compares the version in the struct with its own, so it must be filled in before the query.
// The outputs are set only on success.
bool X11Of(SDL_Window* window, ::Display*& display, ::Window& id) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
        return false;
    display = wm.info.x11.display;
    id = wm.info.x11.window;
    return true;
}

} // namespace

VirtualXServer::~VirtualXServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
}

bool VirtualXServer::Start(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0)
        return false;
    const std::string fd = std::to_string(ready[1]);
    // Xvfb takes width, height and colour depth in one word: 600 and 1000 give "600x1000x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    _pid = fork();
    if (_pid == 0) {
        close(ready[0]);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        // The server writes its display number to the pipe once it accepts clients.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only when Xvfb could not be executed. _exit skips the exit handlers and stream
        // buffers copied from the parent.
        _exit(127);
    }
    // With the parent's copy of the write end closed, the child's death ends the pipe, and the
    // read below returns 0 instead of waiting on.
    close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    // The ten seconds apply to each byte, not to the whole number. A failed fork leaves _pid at -1
    // and skips the loop.
    while (_pid > 0 && poll(&wait, 1, 10'000) == 1) {
        char c = 0;
        if (read(ready[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(ready[0]);
    // The child, if there is one, stays in _pid, so the destructor still reaps it.
    if (number.empty())
        return false;
    _name = ":" + number;
    return true;
}

std::vector<std::uint32_t> VirtualXServer::ReadWindow(SDL_Window* window) {
    std::vector<std::uint32_t> pixels;
    ::Display* display = nullptr;
    ::Window id = 0;
    if (!X11Of(window, display, id))
        return pixels;
    // Drawing requests still queued on this connection must reach the server before the image is
    // taken.
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, id, &attributes))
        return pixels;
    XImage* image = XGetImage(display, id, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(attributes.width) * size_t(attributes.height));
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x)
            pixels.push_back(std::uint32_t(XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return pixels;
}

bool VirtualXServer::ExposeWindow(SDL_Window* window) {
    ::Display* display = nullptr;
    ::Window id = 0;
    if (!X11Of(window, display, id))
        return false;
    // Zero width and height reach to the window's far edges; True asks for Expose events.
    XClearArea(display, id, 0, 0, 0, 0, True);
    XSync(display, False);
    return true;
}

} // namespace Zorva::Testing
