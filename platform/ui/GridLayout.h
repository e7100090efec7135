#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Zorva {

// Places its children in cells of one size, left to right and then down, Spacing apart: as many
// columns as fit the content box, or a fixed number (SetColumnCount). The block of cells sits where
// ChildAlignment says.
class GridLayout : public LayoutGroup {
public:
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    // 0: as many columns as fit.
    int ColumnCount() const { return _columns; }
    void SetColumnCount(int columns);

protected:
    void PlaceChildren(Vector2 contentSize) override;
    Vector2 ContentSize(float maxWidth) const override;

private:
    int ColumnsFor(float width, int children) const;
    Vector2 BlockSize(int columns, int children) const;

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    int _columns = 0;
};

} // namespace Zorva
