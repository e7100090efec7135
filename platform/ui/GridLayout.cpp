/*
 * Lays children out in equal cells. ContentSize measures and PlaceChildren places through the same
 * ColumnsFor and BlockSize, so both agree on the grid when they get the same width.
 */
#include "platform/ui/GridLayout.h"

#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Zorva {

void GridLayout::SetCellSize(Vector2 size) {
    if (_cellSize != size) {
        _cellSize = size;
        SettingChanged();
    }
}

void GridLayout::SetSpacing(Vector2 spacing) {
    if (_spacing != spacing) {
        _spacing = spacing;
        SettingChanged();
    }
}

void GridLayout::SetColumnCount(int columns) {
    columns = std::max(0, columns);
    if (_columns != columns) {
        _columns = columns;
        SettingChanged();
    }
}

int GridLayout::ColumnsFor(float width, int children) const {
    if (_columns > 0)
        return _columns;
    float step = _cellSize.x + _spacing.x;
    // The last column needs no spacing after it, so one spacing is added to the width: cells of
    // 100 with spacing 10 fit three times in 320 (330 / 110) but only twice in 319.
    int fit = step > 0 ? int(std::floor((width + _spacing.x) / step)) : children;
    return std::clamp(fit, 1, std::max(1, children));
}

Vector2 GridLayout::BlockSize(int columns, int children) const {
    if (children == 0)
        return {0, 0};
    // A fixed column count may exceed the children, and then only the filled columns count towards
    // the width. Rows round up: seven children in three columns need (7 + 2) / 3 = 3.
    int used = std::min(columns, children);
    int rows = (children + columns - 1) / columns;
    return {float(used) * _cellSize.x + float(used - 1) * _spacing.x,
            float(rows) * _cellSize.y + float(rows - 1) * _spacing.y};
}

Vector2 GridLayout::ContentSize(float maxWidth) const {
    int children = int(LaidOutChildren().size());
    return BlockSize(ColumnsFor(maxWidth, children), children);
}

void GridLayout::PlaceChildren(Vector2 contentSize) {
    std::vector<GameObject*> children = LaidOutChildren();
    int count = int(children.size());
    int columns = ColumnsFor(contentSize.x, count);
    Vector2 block = BlockSize(columns, count);
    // A block larger than the box starts at its left and top edges instead of being shifted out of
    // it.
    float left = std::max(0.0f, contentSize.x - block.x) * HorizontalShare(ChildAlignment());
    float top = std::max(0.0f, contentSize.y - block.y) * VerticalShare(ChildAlignment());
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        Place(*children[size_t(i)], left + float(column) * (_cellSize.x + _spacing.x),
              top + float(row) * (_cellSize.y + _spacing.y), _cellSize);
    }
}

} // namespace Zorva
