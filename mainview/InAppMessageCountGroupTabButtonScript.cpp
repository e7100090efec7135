/*
 * Keeps a tab's unread badge in step with the controller's message updates. The number last shown
 * is not stored in a field: it is read back from the badge's own text and compared with the new
 * count to decide whether to play the alert.
 */
#include "mainview/InAppMessageCountGroupTabButtonScript.h"

#include "core/SoundEffectManagerScript.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace Zorva {

namespace {

// The text as a whole integer (blanks around it allowed), or nothing.
std::optional<long long> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no leading plus or blanks, so these are removed
    // beforehand.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12, while "12a", an empty text or a number too
    // large for long long gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

void InAppMessageCountGroupTabButtonScript::Start() {
    if (auto* controller = MainViewManagerScript::Instance())
        controller->OnInAppMessagesUpdatedEvent.Subscribe(
            this, [this](const std::vector<InAppMessageEntity>& messages, int unread) {
                UpdateMessageCountBadge(messages, unread);
            });
}

void InAppMessageCountGroupTabButtonScript::UpdateMessageCountBadge(const std::vector<InAppMessageEntity>&,
                                                                    int unreadMessageCount) {
    GameObject* badge = _myMessageCountObject.Get();
    if (!badge)
        return;
    Text* text = nullptr;
    // Takes the first text found under the badge's children, in their order; the badge still shows
    // and hides when there is none.
    for (const auto& child : badge->Children()) {
        if ((text = child->GetComponentInChildren<Text>(true)))
            break;
    }
    if (unreadMessageCount <= 0) {
        // Resetting the text gives the next update a base of 0 to compare with.
        if (text)
            text->SetText("0");
        badge->SetActive(false);
        return;
    }
    if (text) {
        std::optional<long long> shown = ParseInteger(text->GetText());
        // This has to run before the text and the badge change below. Going from 2 to 3 on a
        // visible badge plays the alert; going from 0 to 3 on a hidden one is silent, because its
        // text is not yet active. A text that is not a number is silent too.
        if (shown && *shown < unreadMessageCount && text->Owner().ActiveInHierarchy()) {
            if (auto* sounds = SoundEffectManagerScript::Instance())
                sounds->PlayNewMessageAlertSound(0.3f);
        }
        text->SetText(std::to_string(unreadMessageCount));
    }
    badge->SetActive(true);
}

} // namespace Zorva
