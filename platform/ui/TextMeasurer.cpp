/*
 * Keeps the one installed text measurer and a generation number by which cached measurements can
 * tell that they are old.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/LayoutGroup.h"

namespace Zorva {

namespace {

const TextMeasurer* g_current = nullptr;
uint64_t g_generation = 1;

} // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const EstimatedTextMeasurer estimate;
    return g_current ? *g_current : estimate;
}

void TextMeasurer::SetCurrent(const TextMeasurer* measurer) {
    if (measurer == g_current)
        return;
    g_current = measurer;
    // Raised before the layouts are invalidated, so measuring that follows sees the new number.
    ++g_generation;
    LayoutGroup::InvalidateAll();
}

uint64_t TextMeasurer::Generation() {
    return g_generation;
}

} // namespace Zorva
