#include "platform/desktop/display/SdlDisplay.h"

#include "platform/base/Log.h"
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
    if (kind == DisplayKind::Window) {
        _window = SDL_CreateWindow("Zorva", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            Log::Error(std::string("Window could not open: ") + SDL_GetError());
            return;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (_renderer) {
            SDL_RendererInfo info;
            _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        } else {
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
    } else {
        _target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (_target)
            _renderer = SDL_CreateSoftwareRenderer(_target);
    }
    if (!_renderer) {
        Log::Error(std::string("Renderer could not start: ") + SDL_GetError());
        return;
    }
    _ui = std::make_unique<UiRenderer>(_renderer);
    // Layout measures texts with the fonts they are drawn with.
    _measurer = std::make_unique<FontTextMeasurer>(_ui->Fonts());
    TextMeasurer::SetCurrent(_measurer.get());
    UpdateViewport();
}

SdlDisplay::~SdlDisplay() {
    if (_measurer && &TextMeasurer::Current() == _measurer.get())
        TextMeasurer::SetCurrent(nullptr);
    _measurer.reset();
    _ui.reset();
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_target)
        SDL_FreeSurface(_target);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_renderer || _window || _target)
        ReleaseSdl();
}

void SdlDisplay::UpdateViewport() {
    int w = 0, h = 0;
    if (_window)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    else if (_target)
        w = _target->w, h = _target->h;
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
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdateViewport();
            _stale = true; // exposed, resized or restored: draw again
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
    if (!_renderer)
        return false;
    // What the layout pass moves is part of what changed.
    RectTransform::RunLayoutPass();
    if (!_stale && Revision::Current() == _shown)
        return false; // an idle screen costs no drawing
    _ui->Draw(_viewport);
    SDL_RenderPresent(_renderer);
    _shown = Revision::Current();
    _stale = false;
    return true;
}

SDL_Surface* SdlDisplay::DrawForCapture(SDL_Surface*& owned) {
    owned = nullptr;
    if (!_renderer)
        return nullptr;
    _ui->Draw(_viewport);
    if (_target) {
        SDL_RenderPresent(_renderer);
        _stale = true;
        return _target;
    }
    owned = SDL_CreateRGBSurfaceWithFormat(0, _viewport.PixelWidth, _viewport.PixelHeight, 32,
                                           SDL_PIXELFORMAT_RGBA32);
    if (!owned ||
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, owned->pixels, owned->pitch) != 0) {
        Log::Error(std::string("Screenshot could not be read: ") + SDL_GetError());
        if (owned)
            SDL_FreeSurface(owned);
        owned = nullptr;
        return nullptr;
    }
    return owned;
}

bool SdlDisplay::SaveScreenshot(const std::string& path) {
    SDL_Surface* owned = nullptr;
    SDL_Surface* shot = DrawForCapture(owned);
    if (!shot)
        return false;
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok)
        Log::Error("Screenshot could not be written to " + path + ": " + SDL_GetError());
    if (owned)
        SDL_FreeSurface(owned);
    return ok;
}

std::shared_ptr<const Picture> SdlDisplay::CaptureScreen() {
    SDL_Surface* owned = nullptr;
    SDL_Surface* shot = DrawForCapture(owned);
    if (!shot)
        return nullptr;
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
    if (owned)
        SDL_FreeSurface(owned);
    return picture;
}

} // namespace Zorva
