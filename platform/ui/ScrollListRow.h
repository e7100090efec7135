#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Zorva {

class RecyclingScrollList;

// Marks an object as a row of a recycling scroll list: which item it shows now (-1 while it waits to be
// used again) and the template it was made from. The row's own components fill it for an item.
class ScrollListRow : public Component {
public:
    int ItemIndex() const { return _itemIndex; }
    const std::string& TemplateName() const { return _templateName; }

private:
    friend class RecyclingScrollList;
    int _itemIndex = -1;
    std::string _templateName;
};

} // namespace Zorva
