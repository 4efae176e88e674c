// The two item pools: new items are fresh copies with a newly attached item view, recycled items
// come back last-in first-out and stay inactive, and a closed pool destroys what it is given.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/UISimplePool.h"
#include "framework/ui/UISimplePool2.h"
#include "framework/ui/UiRootTest.h"

using engine::GameObject;

namespace {

// Exercises the two item pools with rows copied from a template under a list. An item is drawn
// with GetItem, which calls GetReady on it, and goes back either through the pool or by recycling
// itself. The items count their GetReady calls, and PoolItem writes its end to the journal, so
// tests can tell reuse from a new copy and see the order of destruction. Clearing closes a pool
// for good: later draws throw, and items handed back are destroyed.
class PoolItem : public rkFW::AbstractUISimplePoolObj {
public:
    int readyCount = 0;
    void GetReady() override { ++readyCount; }
    /// What a list row does when it scrolls out of view.
    void Done() { Recycle(); }

protected:
    void OnClose() override { Journal().push_back(gameObject().name() + " OnClose"); }
};

// Shares only the base class with PoolItem, so asking for it while a PoolItem is on top of the
// stack makes the cast fail.
class OtherPoolItem : public rkFW::AbstractUISimplePoolObj {};

// The item for the interface pool. It exposes the pool it belongs to, so a test can draw a further
// item through it.
class PoolItem2 : public rkFW::AbstractUISimplePoolObj2 {
public:
    int readyCount = 0;
    void GetReady() override { ++readyCount; }
    /// The pool as the item sees it.
    std::shared_ptr<rkFW::IUISimplePool<rkFW::AbstractUISimplePoolObj2>> PoolSeen() const { return Pool(); }
};

class UISimplePoolTest : public UiRootTest {
protected:
    UISimplePoolTest() {
        MakeUiRoot();
        list = GameObject::Create("List", Layer("Normal"));
        row = GameObject::Create("Row", &list->transform());
        row->AddComponent<engine::ui::RectTransform>()->sizeDelta = {300, 60};
    }

    GameObject* list = nullptr;
    GameObject* row = nullptr;  // the template
};

TEST_F(UISimplePoolTest, ANewItemIsAnActiveCopyWithANewItemViewAndTheTemplateIsHidden) {
    auto pool = rkFW::UISimplePool::Create(*row, list->transform());
    // Creating the pool already hides the template, before any item is drawn.
    EXPECT_FALSE(row->activeSelf());

    PoolItem& item = pool->GetItem<PoolItem>();
    EXPECT_NE(&item.gameObject(), row);
    EXPECT_EQ(item.transform().parent(), &list->transform());
    EXPECT_TRUE(item.gameObject().activeSelf());
    EXPECT_TRUE(item.IsInit()) << "attached to an active copy";
    EXPECT_EQ(item.readyCount, 1);
    // The view is attached to the copy; the template itself stays without one.
    EXPECT_EQ(row->GetComponent<PoolItem>(), nullptr);
}

TEST_F(UISimplePoolTest, RecycledItemsComeBackLastInFirstOutStillInactive) {
    auto pool = rkFW::UISimplePool::Create(*row, list->transform());
    PoolItem& first = pool->GetItem<PoolItem>();
    PoolItem& second = pool->GetItem<PoolItem>();
    // The two ways back, through the pool and through the item itself, end on the same stack.
    pool->Recycle(first);
    second.Done();
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());

    EXPECT_EQ(&pool->GetItem<PoolItem>(), &second);
    // Only a new copy comes out active. A caller that draws a reused item has to activate it.
    EXPECT_FALSE(second.gameObject().activeSelf()) << "the pool does not activate it";
    EXPECT_EQ(second.readyCount, 2);
    EXPECT_EQ(&pool->GetItem<PoolItem>(), &first);
    EXPECT_NE(&pool->GetItem<PoolItem>(), &first) << "the stack is empty: a new copy";
    // The template and three copies: two drawn at the start and one once the stack was empty.
    EXPECT_EQ(list->transform().childCount(), 4);
}

TEST_F(UISimplePoolTest, ARecycledItemOfAnotherClassIsRefusedAndStaysStacked) {
    auto pool = rkFW::UISimplePool::Create(*row, list->transform());
    PoolItem& item = pool->GetItem<PoolItem>();
    pool->Recycle(item);
    EXPECT_THROW(pool->GetItem<OtherPoolItem>(), std::bad_cast);
    // The failed draw must not lose the item, so the right class still gets it afterwards.
    EXPECT_EQ(&pool->GetItem<PoolItem>(), &item);
}

TEST_F(UISimplePoolTest, ClearingDestroysTheStackedItemsAndClosesThePool) {
    auto pool = rkFW::UISimplePool::Create(*row, list->transform());
    PoolItem& out = pool->GetItem<PoolItem>();
    PoolItem& stacked = pool->GetItem<PoolItem>();
    PoolItem& stackedLast = pool->GetItem<PoolItem>();
    const engine::Ref<PoolItem> outHandle(&out);
    const engine::Ref<PoolItem> stackedHandle(&stacked);
    // Distinct names make the two entries in the journal distinguishable, as both are copies of
    // the same template.
    stacked.gameObject().SetName("Stacked");
    stackedLast.gameObject().SetName("StackedLast");
    pool->Recycle(stacked);
    pool->Recycle(stackedLast);

    pool->Clear();
    EXPECT_TRUE(pool->isClosed());
    Frames(1);
    EXPECT_FALSE(stackedHandle);
    // The stack is emptied from the top, so the item recycled last ends first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"StackedLast OnClose", "Stacked OnClose"}));
    ASSERT_TRUE(outHandle) << "items in use are left to their users";

    out.Done();
    Frames(1);
    EXPECT_FALSE(outHandle) << "recycled into a closed pool: destroyed, not stacked";
    EXPECT_THROW(pool->GetItem<PoolItem>(), std::logic_error);
}

TEST_F(UISimplePoolTest, AnItemOutlivingItsPoolIsDestroyedWhenItRecyclesItself) {
    auto pool = rkFW::UISimplePool::Create(*row, list->transform());
    PoolItem& item = pool->GetItem<PoolItem>();
    const engine::Ref<PoolItem> handle(&item);
    // Drops the test's only handle to the pool while the item is still in use; the item must cope
    // with the pool being gone.
    pool.reset();

    item.Done();
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(UISimplePoolTest, TheInterfacePoolRecyclesTheSameWayAndItsItemsSeeIt) {
    auto pool = rkFW::UISimplePool2<PoolItem2>::Create(*row, list->transform());
    rkFW::IUISimplePool<PoolItem2>& asInterface = *pool;

    PoolItem2& first = asInterface.GetItem();
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(first.readyCount, 1);
    // The cast gives the address of the interface part of the pool, which is what the item's
    // pointer refers to and need not equal the pool's own address.
    EXPECT_EQ(first.PoolSeen().get(), static_cast<rkFW::IUISimplePool<rkFW::AbstractUISimplePoolObj2>*>(pool.get()));
    // Drawn through the interface for the abstract class, yet the object is a PoolItem2, which is
    // why the cast back further down holds.
    rkFW::AbstractUISimplePoolObj2& drawn = first.PoolSeen()->GetItem();
    const engine::Ref<PoolItem2> firstHandle(&first);
    const engine::Ref<rkFW::AbstractUISimplePoolObj2> drawnHandle(&drawn);
    EXPECT_NE(&drawn, &first);

    pool->Recycle(first);
    EXPECT_EQ(&pool->GetItem(), &first);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_EQ(first.readyCount, 2);

    // One item is stacked when the pool is cleared, the other comes back afterwards; both must be
    // destroyed.
    pool->Recycle(first);
    pool->Clear();
    pool->Recycle(static_cast<PoolItem2&>(drawn));
    Frames(1);
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(drawnHandle);
    EXPECT_THROW(pool->GetItem(), std::logic_error);
}

}  // namespace
