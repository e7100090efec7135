/*
 * Turns pictures into SDL textures at the exact size they are drawn, and keeps them for later
 * frames. Get looks up the picture's entry through SourceOf, returns a texture with matching part
 * and size, or has Make build one. Entries are keyed by the picture's address and hold it only
 * weakly, so an expired entry is recognised and refilled. The frame counter stamps each use; both
 * the size limit in Get and EvictUnused judge age by it. The textures belong to this object, which
 * must be destroyed before its renderer.
 */
#include "platform/desktop/display/PictureTextures.h"

#include <SDL.h>
#include <algorithm>

namespace Zorva {

namespace {

// Frames a texture may go undrawn before it is let go; it is made again when needed.
constexpr std::uint64_t FramesKept = 300;

bool AllOpaque(const Picture& picture) {
    const auto& pixels = picture.Pixels();
    // Pixels are four bytes each with alpha last, so the walk starts at byte 3 and visits 3, 7, 11
    // and so on.
    for (size_t i = 3; i < pixels.size(); i += 4) {
        if (pixels[i] != 255)
            return false;
    }
    return true;
}

} // namespace

PictureTextures::~PictureTextures() {
    for (auto& [key, source] : _sources)
        Release(source);
}

void PictureTextures::Release(Source& source) {
    for (Sized& sized : source.Sizes)
        SDL_DestroyTexture(sized.Texture);
    source.Sizes.clear();
}

PictureTextures::Source& PictureTextures::SourceOf(const PicturePtr& picture) {
    auto [it, isNew] = _sources.try_emplace(picture.get());
    Source& entry = it->second;
    // This runs before Held is reassigned below, since afterwards the old textures would pass for
    // the new picture's.
    if (!isNew && entry.Held.expired()) // another picture at the address of one gone
        Release(entry);
    if (isNew || entry.Held.expired()) {
        entry.Held = picture;
        entry.IsOpaque = AllOpaque(*picture);
    }
    return entry;
}

bool PictureTextures::IsOpaque(const PicturePtr& picture) {
    return picture && SourceOf(picture).IsOpaque;
}

SDL_Texture* PictureTextures::Get(const PicturePtr& picture, PixelRect source, int width, int height) {
    if (!picture || width <= 0 || height <= 0 || picture->Width() <= 0 || picture->Height() <= 0)
        return nullptr;
    // Filled in before the lookup, so an empty part and the full rectangle share one texture.
    if (source.IsEmpty())
        source = {0, 0, picture->Width(), picture->Height()};
    Source& entry = SourceOf(picture);
    for (Sized& sized : entry.Sizes) {
        if (sized.Width == width && sized.Height == height && sized.Source == source) {
            sized.LastUsed = _frame;
            return sized.Texture;
        }
    }
    SDL_Texture* texture = Make(*picture, source, width, height);
    if (!texture)
        return nullptr;
    // Room is made only after Make has succeeded, so a failure costs no kept size. A texture
    // handed out earlier for this picture may be destroyed here, so callers should not hold on to
    // the pointer.
    if (entry.Sizes.size() >= _sizesKept) {
        auto oldest =
            std::min_element(entry.Sizes.begin(), entry.Sizes.end(),
                             [](const Sized& a, const Sized& b) { return a.LastUsed < b.LastUsed; });
        SDL_DestroyTexture(oldest->Texture);
        entry.Sizes.erase(oldest);
    }
    entry.Sizes.push_back({source, width, height, texture, _frame});
    return texture;
}

SDL_Texture* PictureTextures::Make(const Picture& picture, const PixelRect& source, int width,
                                   int height) const {
    // The picture's pixels as a surface, without a copy.
    auto* pixels = const_cast<std::uint8_t*>(picture.Pixels().data());
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.Width(), picture.Height(), 32,
                                                            picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!whole)
        return nullptr;
    SDL_Surface* sized = nullptr;
    SDL_Rect from{source.x, source.y, source.w, source.h};
    // Whole picture at its own size: its surface can be uploaded directly, with no intermediate
    // one.
    if (width == source.w && height == source.h && source.w == picture.Width() &&
        source.h == picture.Height()) {
        sized = whole;
    } else {
        // Sampled as the renderer samples a scaled copy: nearest pixels, no blending.
        sized = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect to{0, 0, width, height};
        // Without this the blit would blend into the transparent new surface instead of copying
        // colour and alpha unchanged.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        if (sized && SDL_BlitScaled(whole, &from, sized, &to) != 0) {
            SDL_FreeSurface(sized);
            sized = nullptr;
        }
    }
    SDL_Texture* texture = nullptr;
    if (sized) {
        texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, sized->pixels, sized->pitch);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    // sized may be whole itself, which must be freed only once. Freeing whole leaves the picture's
    // pixels alone, as the surface merely borrows them.
    if (sized && sized != whole)
        SDL_FreeSurface(sized);
    SDL_FreeSurface(whole);
    return texture;
}

void PictureTextures::EvictUnused() {
    for (auto it = _sources.begin(); it != _sources.end();) {
        Source& source = it->second;
        if (source.Held.expired()) {
            Release(source);
        } else {
            std::erase_if(source.Sizes, [this](const Sized& sized) {
                // At frame 1000 a texture last used at 700 stays, and one last used at 699 goes.
                if (_frame - sized.LastUsed <= FramesKept)
                    return false;
                SDL_DestroyTexture(sized.Texture);
                return true;
            });
        }
        // A live picture left without sizes loses its entry too; SourceOf rebuilds it, opacity
        // included, on the next request.
        it = source.Sizes.empty() ? _sources.erase(it) : std::next(it);
    }
}

} // namespace Zorva
