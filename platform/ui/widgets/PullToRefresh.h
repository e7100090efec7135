#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>

namespace Zorva {

class GameObject;
class RecyclingScrollList;
class ScrollListRow;
class Text;

// Where a pull-to-refresh stands. WaitContinureDrag is never entered.
enum class LoadingTipStatus { None = 0, WaitContinureDrag = 1, WaitRelease = 2, WaitLoad = 3, Loaded = 4 };

enum class SwipeDirection { Left, Right };

// The refresh tip row at the top of a list, with its parts: Root (all of it), Text, Arrow (pull
// further, let go) and WaitingIcon (loading).
class DragToUpdateRefreshMessagePreFabScript : public Component {
public:
    Ref<GameObject> Root;
    Ref<Zorva::Text> Text;
    Ref<GameObject> Arrow;
    Ref<GameObject> WaitingIcon;

    // Shows what the state says, with the row as high as tipHeight (or not at all while there is
    // nothing to say).
    void Show(LoadingTipStatus status, float tipHeight);

protected:
    void Awake() override;

private:
    void TurnHourglass();
    bool _full = false;
};

// Pull-to-refresh on a recycling scroll list of its object. The list's item 0 is the refresh tip
// row; item i + 1 is the row the feature's provider makes for its item i. Pulled down further than
// the tip's height, the tip says to let go; let go, it shows that it loads and asks for a refresh
// (OnRefreshRequested); told that the refresh arrived (Refreshed), it says so for 0.7 seconds and
// folds away.
//
// A sideways drag over the list further than SwipeThreshold is a swipe: at the end of the drag,
// OnSwipe hears its direction first and returns whether that ends the drag's handling (no refresh
// step follows).
class PullToRefresh : public Component {
public:
    static constexpr float TipHeight = 100; // units of the list's content
    static constexpr float RefreshedTipSeconds = 0.7f;
    // The tip row's template, added to the list.
    static constexpr const char* TipTemplate = "DragToUpdateRefreshMessage";

    using RowProvider = std::function<ScrollListRow*(RecyclingScrollList& list, int itemIndex)>;

    // The feature's rows, for its items (without the tip).
    void SetRowProvider(RowProvider rows);
    // Shows count items under the tip: the first time sets the list up, afterwards changes its count
    // and fills the shown rows again.
    void ShowItems(int count);
    // The refresh that was asked for has arrived.
    void Refreshed();

    LoadingTipStatus Status() const { return _status; }
    float RefreshedTipSecondsLeft() const { return _secondsLeft; }
    RecyclingScrollList& List();

    Event<> OnRefreshRequested;
    float SwipeThreshold = 100;
    std::function<bool(SwipeDirection)> OnSwipe;

protected:
    void Awake() override;
    void Update() override;

private:
    void WireList();
    void ShowTip();
    void MoveTip(float y);
    void Dragging();
    void DragStarted(const PointerEventData& e);
    void DragEnded(const PointerEventData& e);
    bool CanFollowDrag();

    RowProvider _rows;
    Ref<RecyclingScrollList> _list;
    LoadingTipStatus _status = LoadingTipStatus::None;
    float _secondsLeft = 0;
    bool _dragStartKnown = false;
    float _dragStartX = 0;
};

// Builds the inside of a refresh tip row (the tip template of PullToRefresh).
void BuildRefreshTipRow(GameObject& row);

} // namespace Zorva
