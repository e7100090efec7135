#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"

#include <string>

namespace Zorva {
class GameObject;
}

namespace Kolvar {

// One drawn square of the board or of the preview. Its position is local to its parent's pivot.
class BlockView : public Zorva::Component {
public:
    // A block view under parent with its picture element, the template of the block pools.
    static BlockView& Make(Zorva::GameObject& parent, std::string name);

    void SetSprite(Zorva::PicturePtr sprite);
    // A picture drawn over the block; null shows none.
    void SetOverlay(Zorva::PicturePtr overlay);
    // The centre of the square, from the parent's pivot; z is the depth it is drawn at.
    void SetPosition(float x, float y, float z);
    // Scales the picture so that its width spans size layout units.
    void SetSize(float size);

    const Zorva::PicturePtr& Sprite() const;
    const Zorva::PicturePtr& Overlay() const { return overlaySprite; }
    Zorva::Vector3 Position() const { return position; }
    float Size() const { return size; }

    Zorva::Ref<Zorva::Image> image;

private:
    Zorva::PicturePtr overlaySprite;
    Zorva::Ref<Zorva::Image> overlayImage;
    Zorva::Vector3 position;
    float size = 0;
};

} // namespace Kolvar
