#include "game/view/AlertView.h"

#include "game/input/PointerHandler.h"
#include "platform/engine/GameObject.h"

#include <utility>

namespace Kolvar {

void AlertView::Awake() {
    Hide();
}

void AlertView::SetTitle(std::string title) {
    if (auto* text = titleText.Get())
        text->SetText(std::move(title));
}

void AlertView::AddButton(const std::string& text, std::function<void()> clickAction,
                          std::function<void()> pressAction) {
    Zorva::GameObject* container = buttonsContainer.Get();
    if (!container || !buttonTemplate)
        return;
    Zorva::Button& button = buttonTemplate(*container);
    Zorva::GameObject& object = button.Owner();
    object.SetName(text);
    if (auto* label = object.GetComponentInChildren<Zorva::Text>(true))
        label->SetText(text);

    // The template puts the press detector before the button, so it hears the press first.
    if (auto* detector = object.GetComponent<PointerHandler>()) {
        Zorva::Button* pressed = &button;
        detector->onPointerDown.Subscribe(&button, [pressed, press = std::move(pressAction)] {
            // The detector takes the press from the button; give it the pressed look all the same.
            pressed->OnPointerDown({});
            if (press)
                press();
        });
    }
    button.OnClick.Subscribe(&button, [this, click = std::move(clickAction)] {
        const std::uint64_t before = shownCount;
        if (click)
            click();
        if (shownCount == before)
            Hide();
    });
    buttons.emplace_back(&button);
    Layout();
}

void AlertView::Show() {
    ++shownCount;
    Layout();
    Owner().SetActive(true);
}

void AlertView::Hide() {
    for (auto& ref : buttons) {
        if (Zorva::Button* button = ref.Get()) {
            // Gone from sight and from the pointer now; destroyed at the end of the frame.
            button->Owner().SetActive(false);
            button->Owner().Destroy();
        }
    }
    buttons.clear();
    Owner().SetActive(false);
}

bool AlertView::IsShown() const {
    return Owner().ActiveSelf();
}

std::vector<Zorva::Button*> AlertView::Buttons() const {
    std::vector<Zorva::Button*> out;
    for (const auto& ref : buttons) {
        if (Zorva::Button* button = ref.Get())
            out.push_back(button);
    }
    return out;
}

void AlertView::Layout() {
    // Buttons stack down from the top of the container; the card fits the title and the stack.
    float y = 0;
    float stack = 0;
    for (const auto& ref : buttons) {
        Zorva::Button* button = ref.Get();
        if (!button)
            continue;
        auto& transform = button->Owner().Transform();
        transform.SetAnchor({0.5f, 1}, {0, -y}, transform.SizeDelta());
        y += transform.SizeDelta().y + ButtonSpacing;
        stack = y - ButtonSpacing;
    }
    Zorva::GameObject* card = panel.Get();
    Zorva::GameObject* container = buttonsContainer.Get();
    if (!card || !container)
        return;
    const float height = TitleHeight + stack + BottomMargin;
    card->Transform().SetSizeDelta({card->Transform().SizeDelta().x, height});
    // The card is centred on its anchor; the title sits in its top band, the stack below it.
    const Zorva::Vector2 centre = card->Transform().AnchoredPosition();
    if (auto* title = titleText.Get())
        title->Owner().Transform().SetAnchoredPosition({centre.x, centre.y + height / 2 - TitleHeight / 2});
    auto& stackTransform = container->Transform();
    stackTransform.SetPivot({0.5f, 1});
    stackTransform.SetAnchoredPosition({centre.x, centre.y + height / 2 - TitleHeight});
    stackTransform.SetSizeDelta({stackTransform.SizeDelta().x, stack});
}

} // namespace Kolvar
