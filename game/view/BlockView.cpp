/*
 * Wraps one image element as a block that can be given a picture, an overlay, a place and a size.
 * Make builds the object and links its image; the setters then act on that image or on the
 * object's transform. The overlay is a child object created when first needed and hidden, not
 * destroyed, when cleared.
 */
#include "game/view/BlockView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiBuilder.h"

#include <utility>

namespace Kolvar {

namespace {

// Sprite returns a reference, so the null result needs an object that outlives the call.
const Zorva::PicturePtr NoPicture;

} // namespace

BlockView& BlockView::Make(Zorva::GameObject& parent, std::string name) {
    auto& object = parent.CreateChild(std::move(name));
    object.Transform().SetAnchor({0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& picture = Zorva::Ui::MakeImage(object, Zorva::Color::White());
    picture.SetRaycastTarget(false);
    auto& view = object.AddComponent<BlockView>();
    view.image = &picture;
    return view;
}

void BlockView::SetSprite(Zorva::PicturePtr sprite) {
    if (auto* target = image.Get())
        target->SetSprite(std::move(sprite));
}

void BlockView::SetOverlay(Zorva::PicturePtr overlay) {
    overlaySprite = std::move(overlay);
    // Clearing an overlay that was never made creates nothing, which matters because the pool
    // clears it on every hand-out.
    if (!overlaySprite && !overlayImage)
        return;
    if (!overlayImage) {
        // Made on first use: most blocks never carry one.
        auto& object = Zorva::Ui::MakeFill(Owner(), "Overlay");
        auto& picture = Zorva::Ui::MakeImage(object, Zorva::Color::White());
        picture.SetRaycastTarget(false);
        overlayImage = &picture;
    }
    overlayImage->SetSprite(overlaySprite);
    overlayImage->Owner().SetActive(overlaySprite != nullptr);
}

void BlockView::SetPosition(float x, float y, float z) {
    position = {x, y, z};
    auto& transform = Owner().Transform();
    // Anchored at the parent's pivot, so the position reads from the same origin as the parent's.
    const Zorva::Vector2 origin =
        Owner().Parent() ? Owner().Parent()->Transform().Pivot() : Zorva::Vector2{0.5f, 0.5f};
    // The current size is passed back in, so placing a block does not resize it.
    transform.Set(origin, origin, {0.5f, 0.5f}, {x, y}, transform.SizeDelta());
}

void BlockView::SetSize(float newSize) {
    size = newSize;
    // The height comes from the sprite held now, so set the sprite first; a later SetSprite does
    // not resize. With aspect 2, a size of 30 gives 30 by 15.
    const Zorva::PicturePtr& sprite = Sprite();
    const float aspect = sprite ? sprite->Aspect() : 1.0f;
    Owner().Transform().SetSizeDelta({newSize, aspect > 0 ? newSize / aspect : newSize});
}

const Zorva::PicturePtr& BlockView::Sprite() const {
    const auto* target = image.Get();
    return target ? target->GetSprite() : NoPicture;
}

} // namespace Kolvar
