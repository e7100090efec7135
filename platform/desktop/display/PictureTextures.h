#pragma once

#include "platform/desktop/display/PixelRect.h"
#include "platform/ui/Picture.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Zorva {

// The textures of pictures, each made at the pixel sizes the picture is drawn at. A picture drawn
// scaled is sampled once into a texture of its drawn size, the way the renderer samples a scaled
// copy, so that drawing it copies pixels one to one: a picture stretched across the screen costs a
// plain copy, and a drawing clipped to a rectangle shows exactly the pixels of an unclipped one.
class PictureTextures {
public:
    // A picture keeps sizesKept sizes; one drawn at more (a picture growing in a tween) loses the
    // size it was drawn at longest ago.
    explicit PictureTextures(SDL_Renderer* renderer, size_t sizesKept = 4)
        : _renderer(renderer), _sizesKept(sizesKept) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The part `source` of the picture (all of it when empty) at width x height pixels; null when it
    // cannot be made. Its blend mode and colour are the caller's to set.
    SDL_Texture* Get(const PicturePtr& picture, PixelRect source, int width, int height);
    // Every pixel of the picture is fully opaque.
    bool IsOpaque(const PicturePtr& picture);

    // One frame later: what is not used for a while goes (EvictUnused).
    void NextFrame() { ++_frame; }
    void EvictUnused();

private:
    struct Sized {
        PixelRect Source;
        int Width = 0;
        int Height = 0;
        SDL_Texture* Texture = nullptr;
        std::uint64_t LastUsed = 0;
    };
    struct Source {
        std::weak_ptr<const Zorva::Picture> Held;
        bool IsOpaque = false;
        std::vector<Sized> Sizes;
    };

    Source& SourceOf(const PicturePtr& picture);
    SDL_Texture* Make(const Picture& picture, const PixelRect& source, int width, int height) const;
    static void Release(Source& source);

    SDL_Renderer* _renderer;
    size_t _sizesKept;
    std::unordered_map<const Picture*, Source> _sources;
    std::uint64_t _frame = 0;
};

} // namespace Zorva
