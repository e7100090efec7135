#include "platform/desktop/display/SdlDisplay.h"

#include "platform/base/Log.h"
#include "platform/base/TextCase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Revision.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <string>
#include <string_view>

namespace Zorva {

namespace {

KeyCode MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return KeyCode(int(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

int g_sdlUsers = 0;

bool AcquireSdl() {
    if (g_sdlUsers++ > 0)
        return true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // touches arrive once, as touches
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Display could not start: ") + SDL_GetError());
        --g_sdlUsers;
        return false;
    }
    TTF_Init();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
}

// Whether an OpenGL renderer rasterises on the processor (Mesa's llvmpipe or softpipe, as under a
// virtual X server). Such a present uploads and copies the whole window, several milliseconds of
// CPU for any change; the software renderer's present sends the window system only what changed.
bool DrawsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl")
        return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name)
        return false;
    const std::string lower = ToLowerInvariant(reinterpret_cast<const char*>(name));
    for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(software) != std::string::npos)
            return true;
    }
    return false;
}

void ReleaseSdl() {
    if (--g_sdlUsers > 0)
        return;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

} // namespace

std::unique_ptr<Display> Display::Create(DisplayKind kind, int width, int height) {
    auto display = std::make_unique<SdlDisplay>(kind, width, height);
    if (!display->IsOpen())
        return nullptr;
    return display;
}

SdlDisplay::SdlDisplay(DisplayKind kind, int width, int height) {
    if (kind == DisplayKind::Headless && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1); // no window system needed
    if (!AcquireSdl())
        return;
    _fonts = std::make_unique<FontCache>();
    if (kind == DisplayKind::Window) {
        // The software renderer's window pixels go to the window system as they are, so that a
        // present can send only the rectangles drawn again (not through a texture shown whole).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _window = SDL_CreateWindow("Zorva", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            Log::Error(std::string("Window could not open: ") + SDL_GetError());
            return;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A renderer asked for by name is kept, whatever it draws on.
        if (_renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && DrawsOnProcessor(_renderer)) {
            Log::Info("OpenGL draws on the processor here: the window uses the software renderer");
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
        }
        if (_renderer) {
            SDL_RendererInfo info;
            _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        } else {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!_renderer) {
            Log::Error(std::string("Renderer could not start: ") + SDL_GetError());
            return;
        }
        _ui = std::make_unique<UiRenderer>(_renderer, *_fonts);
        UpdateViewport();
        OpenWindowFrame();
    } else {
        // Nothing is drawn until a screenshot is taken: the surface is made then.
        _viewport.PixelWidth = width;
        _viewport.PixelHeight = height;
    }
    _isOpen = true;
    // Layout measures texts with the fonts they are drawn with.
    _measurer = std::make_unique<FontTextMeasurer>(*_fonts);
    TextMeasurer::SetCurrent(_measurer.get());
}

SdlDisplay::~SdlDisplay() {
    if (_measurer && &TextMeasurer::Current() == _measurer.get())
        TextMeasurer::SetCurrent(nullptr);
    _measurer.reset();
    if (_window) {
        _ui.reset();
        if (_frame)
            SDL_DestroyTexture(_frame);
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
    } else {
        CloseHeadlessTarget();
    }
    if (_fonts) { // fonts close before their library does
        _fonts.reset();
        ReleaseSdl();
    }
}

void SdlDisplay::OpenWindowFrame() {
    if (_frame) {
        SDL_DestroyTexture(_frame);
        _frame = nullptr;
    }
    // The software renderer draws into the window's own pixels, which stay from one present to the
    // next; what another renderer shows is gone after a present, so it draws into a texture.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0) {
        _keepsFrame = false;
        _onWindowPixels = false;
        return;
    }
    _onWindowPixels = std::string_view(info.name) == "software";
    if (_onWindowPixels) {
        _keepsFrame = true;
        return;
    }
    if (info.flags & SDL_RENDERER_TARGETTEXTURE)
        _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                   std::max(1, _viewport.PixelWidth), std::max(1, _viewport.PixelHeight));
    if (_frame)
        SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    _keepsFrame = _frame != nullptr; // else every present draws everything
    _stale = true;
}

bool SdlDisplay::OpenHeadlessTarget() {
    if (_renderer)
        return true;
    _target = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, _viewport.PixelWidth),
                                             std::max(1, _viewport.PixelHeight), 32, SDL_PIXELFORMAT_RGBA32);
    if (_target)
        _renderer = SDL_CreateSoftwareRenderer(_target);
    if (!_renderer) {
        Log::Error(std::string("Renderer could not start: ") + SDL_GetError());
        CloseHeadlessTarget();
        return false;
    }
    _ui = std::make_unique<UiRenderer>(_renderer, *_fonts);
    _keepsFrame = true;
    _stale = true;
    return true;
}

void SdlDisplay::CloseHeadlessTarget() {
    _ui.reset();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_target)
        SDL_FreeSurface(_target);
    _renderer = nullptr;
    _target = nullptr;
    _keepsFrame = false;
}

void SdlDisplay::ResetRenderer() {
    // The renderer lost its textures: every one is made again.
    _ui = std::make_unique<UiRenderer>(_renderer, *_fonts);
    OpenWindowFrame();
}

void SdlDisplay::UpdateViewport() {
    // The window's pixels, which may be more than its size on high-density screens.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _viewport.PixelWidth = w;
    _viewport.PixelHeight = h;
}

void SdlDisplay::SyncTextInput() {
    // The on-screen keyboard (or IME) follows the focused input field.
    auto* events = EventSystem::Current();
    GameObject* selected = events ? events->SelectedObject() : nullptr;
    bool wants = selected && selected->GetComponent<InputField>();
    if (wants != _textInput) {
        _textInput = wants;
        wants ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void SdlDisplay::PumpEvents(Runtime& runtime) {
    if (!_window)
        return;
    SyncTextInput();
    auto& input = runtime.GetInput();
    // Window coordinates may differ from renderer pixels on high-density screens.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    float sx = float(_viewport.PixelWidth) / float(std::max(1, ww));
    float sy = float(_viewport.PixelHeight) / float(std::max(1, wh));
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            runtime.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateViewport();
                OpenWindowFrame();
            }
            _stale = true; // exposed, resized or restored: draw again
            break;
        case SDL_RENDER_TARGETS_RESET: // the kept frame is lost
            _stale = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            ResetRenderer();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                input.PressKey(MapKey(e.key.keysym.sym));
            else if (e.key.keysym.sym == SDLK_BACKSPACE) { // held Backspace keeps deleting
                input.ReleaseKey(KeyCode::Backspace);
                input.PressKey(KeyCode::Backspace);
            }
            break;
        case SDL_KEYUP:
            input.ReleaseKey(MapKey(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            input.TypeText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                _mouseDown = true;
                input.PointerDown(0, _viewport.ToLayout(e.button.x * sx, e.button.y * sy));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown)
                input.PointerMove(0, _viewport.ToLayout(e.motion.x * sx, e.motion.y * sy));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _mouseDown) {
                _mouseDown = false;
                input.PointerUp(0, _viewport.ToLayout(e.button.x * sx, e.button.y * sy));
            }
            break;
        case SDL_MOUSEWHEEL:
            // Notches as the desktop gives them (its "natural" scrolling setting applied already).
            input.Wheel(_viewport.ToLayout(float(e.wheel.mouseX) * sx, float(e.wheel.mouseY) * sy),
                        {e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = 1 + int(e.tfinger.fingerId % 1000);
            Vector2 p = _viewport.ToLayout(e.tfinger.x * float(_viewport.PixelWidth),
                                           e.tfinger.y * float(_viewport.PixelHeight));
            if (e.type == SDL_FINGERDOWN)
                input.PointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                input.PointerMove(id, p);
            else
                input.PointerUp(id, p);
            break;
        }
        default:
            break;
        }
    }
}

bool SdlDisplay::Present() {
    if (!_isOpen)
        return false;
    // What the layout pass moves is part of what changed.
    RectTransform::RunLayoutPass();
    if (!_stale && Revision::Current() == _shown)
        return false; // an idle screen costs no drawing
    if (!_window && !OpenHeadlessTarget())
        return false;
    bool drew = DrawFrame();
    if (drew)
        ShowFrame();
    return drew;
}

bool SdlDisplay::DrawFrame() {
    if (_frame)
        SDL_SetRenderTarget(_renderer, _frame);
    bool drew = true;
    if (_stale || !_keepsFrame)
        _ui->Draw(_viewport);
    else
        drew = _ui->DrawChanges(_viewport);
    if (_frame)
        SDL_SetRenderTarget(_renderer, nullptr);
    _lastDrawing = _ui->LastDrawing();
    _shown = Revision::Current();
    _stale = false;
    return drew;
}

void SdlDisplay::ShowFrame() {
    ++_presents;
    if (_onWindowPixels && ShowDrawnRectangles())
        return;
    if (_frame)
        SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

bool SdlDisplay::ShowDrawnRectangles() {
    SDL_RenderFlush(_renderer);
    _shownRects.clear();
    for (const PixelRect& r : _ui->LastRectangles())
        _shownRects.push_back({r.x, r.y, r.w, r.h});
    return !_shownRects.empty() &&
           SDL_UpdateWindowSurfaceRects(_window, _shownRects.data(), int(_shownRects.size())) == 0;
}

bool SdlDisplay::ReadFrame(SDL_Surface* into) {
    if (_frame)
        SDL_SetRenderTarget(_renderer, _frame);
    bool ok =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, into->pixels, into->pitch) == 0;
    if (_frame)
        SDL_SetRenderTarget(_renderer, nullptr);
    return ok;
}

bool SdlDisplay::WaitForEvent(std::chrono::milliseconds timeout) {
    if (!_window)
        return false;
    // Only waits: the events stay queued for PumpEvents.
    return SDL_WaitEventTimeout(nullptr, int(std::clamp<long long>(timeout.count(), 0, 60'000))) == 1;
}

// Draws the UI and hands back a surface holding it: the headless target, or (in a window) a copy
// that the caller frees through `owned`. `passing` says a headless target was made for this one
// capture and must be let go after it.
SDL_Surface* SdlDisplay::DrawForCapture(SDL_Surface*& owned, bool& passing) {
    owned = nullptr;
    passing = false;
    if (!_isOpen)
        return nullptr;
    RectTransform::RunLayoutPass();
    // Headless without a kept surface: one is made for this picture and let go after it.
    passing = !_window && !_renderer;
    if (!_window && !OpenHeadlessTarget())
        return nullptr;
    const bool drew = DrawFrame();
    if (!_window) {
        SDL_RenderPresent(_renderer);
        return _target;
    }
    owned = SDL_CreateRGBSurfaceWithFormat(0, _viewport.PixelWidth, _viewport.PixelHeight, 32,
                                           SDL_PIXELFORMAT_RGBA32);
    if (!owned || !ReadFrame(owned)) {
        Log::Error(std::string("Screenshot could not be read: ") + SDL_GetError());
        if (owned)
            SDL_FreeSurface(owned);
        owned = nullptr;
        return nullptr;
    }
    if (drew)
        ShowFrame();
    return owned;
}

void SdlDisplay::EndCapture(SDL_Surface* owned, bool passing) {
    if (owned)
        SDL_FreeSurface(owned);
    if (passing)
        CloseHeadlessTarget();
}

bool SdlDisplay::SaveScreenshot(const std::string& path) {
    SDL_Surface* owned = nullptr;
    bool passing = false;
    SDL_Surface* shot = DrawForCapture(owned, passing);
    bool ok = shot && IMG_SavePNG(shot, path.c_str()) == 0;
    if (shot && !ok)
        Log::Error("Screenshot could not be written to " + path + ": " + SDL_GetError());
    EndCapture(owned, passing);
    return ok;
}

std::shared_ptr<const Picture> SdlDisplay::CaptureScreen() {
    SDL_Surface* owned = nullptr;
    bool passing = false;
    SDL_Surface* shot = DrawForCapture(owned, passing);
    if (!shot) {
        EndCapture(owned, passing);
        return nullptr;
    }
    // Both surfaces are RGBA, 8 bits a channel; rows may be padded.
    auto picture = std::make_shared<Picture>(shot->w, shot->h);
    const size_t rowBytes = size_t(shot->w) * 4;
    SDL_LockSurface(shot);
    for (int y = 0; y < shot->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(shot->pixels) + size_t(y) * size_t(shot->pitch);
        std::copy(row, row + rowBytes,
                  picture->MutablePixels().begin() + std::ptrdiff_t(size_t(y) * rowBytes));
    }
    SDL_UnlockSurface(shot);
    EndCapture(owned, passing);
    return picture;
}

} // namespace Zorva
