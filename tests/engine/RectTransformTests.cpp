/*
 * Checks who is told when an object's rectangle or child list changes. The fixture puts a listener
 * on a parent and on its child, both writing to one journal, so a test can read who heard what and
 * in which order. The global revision is compared too: it has to rise on a real change and stay
 * put when a setter repeats the current value.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Revision.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Zorva;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes what it hears about its object's rectangle and children.
class Listener : public Component {
public:
    explicit Listener(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void OnRectTransformChanged() override { _journal.push_back(Name() + " rect"); }
    void OnTransformChildrenChanged() override { _journal.push_back(Name() + " children"); }

private:
    std::vector<std::string>& _journal;
};

struct Tree : ::testing::Test {
    Runtime runtime;
    std::vector<std::string> journal;
    // Initialised in declaration order: the parent needs the runtime above it, and the child needs
    // the parent.
    GameObject& parent = runtime.CreateObject("Parent");
    GameObject& child = parent.CreateChild("Child");

    void SetUp() override {
        parent.AddComponent<Listener>(journal);
        child.AddComponent<Listener>(journal);
    }
};

TEST_F(Tree, ANewValueTellsTheObjectAndItsParentAndTheSameValueTellsNobody) {
    const uint64_t before = Revision::Current();
    child.Transform().SetSizeDelta({300, 40});
    EXPECT_THAT(journal, ElementsAre("Child rect", "Parent children"));
    EXPECT_GT(Revision::Current(), before);

    journal.clear();
    const uint64_t now = Revision::Current();
    child.Transform().SetSizeDelta({300, 40});
    // Passes the current pivot, position and size back in, so a setter taking several values must
    // also notice that nothing differs.
    child.Transform().SetAnchor(child.Transform().Pivot(), child.Transform().AnchoredPosition(), {300, 40});
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(Revision::Current(), now);

    // Several values at once are one change.
    child.Transform().StretchToParent();
    EXPECT_THAT(journal, ElementsAre("Child rect", "Parent children"));
}

TEST_F(Tree, EveryValueOfTheRectangleCounts) {
    RectTransform& t = child.Transform();
    t.SetAnchorMin({0, 0});
    t.SetAnchorMax({1, 0});
    t.SetAnchors({0, 1}, {1, 1});
    t.SetPivot({0, 1});
    t.SetAnchoredPosition({4, -4});
    t.SetLocalScale({2, 2});
    t.SetLocalRotation(90);
    // Seven setter calls, each changing something, give one entry apiece; SetAnchors moves both
    // corners but still counts once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Child rect"), 7);
    // The numbers fit a size delta of 100 by 100. Width is (100 + 100) * 2 = 400 and height (0 +
    // 100) * 2 = 200. The pivot lies at (4, 100 - 4 = 96) on the top left corner, so the bottom is
    // 96 - 200 = -104. The rotation leaves the result untouched.
    EXPECT_EQ(t.ComputeRect({0, 0, 100, 100}), (Rect{4, -104, 400, 200}));
}

TEST_F(Tree, ChildrenAddedMovedShownHiddenAndDestroyedTellTheParent) {
    auto& second = parent.CreateChild("Second");
    second.SetSiblingIndex(0);
    child.SetActive(false);
    child.SetActive(false); // no change
    child.SetActive(true);
    auto& elsewhere = runtime.CreateObject("Elsewhere");
    second.SetParent(&elsewhere);
    child.Destroy();
    // Six entries: create, reorder, hide, show, move away, destroy. The repeated SetActive(false)
    // adds none, and Destroy reports without a frame being stepped.
    EXPECT_THAT(journal, ElementsAre("Parent children", "Parent children", "Parent children",
                                     "Parent children", "Parent children", "Parent children"));
}

} // namespace
