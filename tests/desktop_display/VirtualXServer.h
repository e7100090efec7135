#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct SDL_Window;

namespace Zorva::Testing {

// An Xvfb of its own for the test that needs a real window system, on a display number the server
// picks; stopped with this object. It also reads what the server shows of an SDL window.
class VirtualXServer {
public:
    VirtualXServer() = default;
    ~VirtualXServer();
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // Starts it with one screen of this size; false when Xvfb is missing or does not come up.
    bool Start(int width, int height);
    // The DISPLAY value that reaches it (":N").
    const std::string& Name() const { return _name; }

    // What the server shows of the window, one 0xRRGGBB value a pixel, row by row; empty when it
    // cannot be read (the window is not an X11 one).
    static std::vector<std::uint32_t> ReadWindow(SDL_Window* window);
    // Has the server expose the whole window, as when it is uncovered.
    static bool ExposeWindow(SDL_Window* window);

private:
    pid_t _pid = -1;
    std::string _name;
};

} // namespace Zorva::Testing
