#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/task/DrawList.h"
#include "game/task/TaskPool.h"

namespace {

std::vector<std::string> Log;

// A mover whose Move runs a scripted action once.
class Probe : public CMover {
public:
    Probe(TaskPool* list, std::string name_, float y_ = 0) : CMover(list), name(std::move(name_)) {
        alive = 1;
        onScreen = 1;
        y = y_;
    }
    ~Probe() override { Log.push_back("~" + name); }
    void Move() override {
        Log.push_back("move " + name);
        if (onMove) {
            auto action = onMove;
            onMove = nullptr;
            action(this);
        }
    }
    void Draw() override { Log.push_back("draw " + name); }

    std::string name;
    void (*onMove)(Probe*) = nullptr;
    Probe* other = nullptr;
};

Probe* Make(TaskPool* pool, const std::string& name, float y = 0) {
    void* s = TakeSlot<Probe>(pool);
    return s ? new (s) Probe(pool, name, y) : nullptr;
}

std::vector<std::string> Names(TaskPool* pool) {
    std::vector<std::string> out;
    ForEachTask<Probe>(pool, [&](Probe* p) { out.push_back(p->name); });
    return out;
}

class TaskPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
    TaskPool pool{3, 300};
};

TEST_F(TaskPoolTest, FullPoolRefusesSilentlyAndReusesTheLastFreedSlot) {
    Probe* a = Make(&pool, "a");
    Probe* b = Make(&pool, "b");
    Probe* c = Make(&pool, "c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(Make(&pool, "d"), nullptr);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.FreeCount(), 0);

    const void* freed = b;
    delete b;
    Probe* e = Make(&pool, "e");
    EXPECT_EQ(static_cast<const void*>(e), freed) << "most recently freed slot comes first";
    EXPECT_EQ(Names(&pool), (std::vector<std::string>{"a", "c", "e"})) << "new objects go to the tail";
    ClearTaskPool(&pool);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.FreeCount(), 3);
}

TEST_F(TaskPoolTest, SlotsAreZeroedAlignedAndLargeEnough) {
    EXPECT_GE(pool.slotSize, PoolSlotBytes);
    EXPECT_EQ(pool.slotSize % PoolSlotAlign, 0);
    Probe* a = Make(&pool, "a");
    a->frame = 77;
    a->param = 5;
    const void* freed = a;
    delete a;
    void* s = TakeSlot<Probe>(&pool);
    ASSERT_EQ(s, freed);
    const unsigned char* bytes = static_cast<const unsigned char*>(s);
    for (int i = 0; i < pool.slotSize; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s) % PoolSlotAlign, 0u);
    pool.GiveBack(s);
}

TEST_F(TaskPoolTest, ASlotTakenFromOnePoolCanBeListedInAnother) {
    TaskPool slots(1, 300);
    TaskPool list(5, 300);
    void* s = TakeSlot<Probe>(&slots);
    Probe* p = new (s) Probe(&list, "ship");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(TakeSlot<Probe>(&slots), nullptr) << "the slot pool is full although the list pool has room";
    delete p;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(slots.FreeCount(), 1) << "the slot goes back where it came from";
}

TEST_F(TaskPoolTest, PassDeletesDeadObjectsAndSurvivesDeletingANeighbour) {
    TaskPool big(8, 300);
    DrawList list;
    Probe* a = Make(&big, "a");
    Probe* b = Make(&big, "b");
    Probe* c = Make(&big, "c");
    Probe* d = Make(&big, "d");
    a->other = b;
    a->onMove = [](Probe* self) { delete self->other; };  // the next object
    c->onMove = [](Probe* self) { self->alive = 0; };
    d->onScreen = 0;
    RunTaskPool(list, &big);
    EXPECT_EQ(Log, (std::vector<std::string>{"move a", "~b", "move c", "~c", "move d"}));
    ASSERT_EQ(list.entries.size(), 1u) << "dead and off-screen objects are not collected";
    EXPECT_EQ(list.entries[0], a);
    list.entries.clear();
    EXPECT_EQ(big.Count(), 2);
    ClearTaskPool(&big);
}

TaskPool* SpawnPool = nullptr;

TEST_F(TaskPoolTest, ObjectsCreatedDuringAPassMoveInThatPass) {
    TaskPool big(8, 300);
    SpawnPool = &big;
    Probe* a = Make(&big, "a");
    Make(&big, "b");
    a->onMove = [](Probe*) { Make(SpawnPool, "child"); };
    RunTaskPoolPlain(&big);
    EXPECT_EQ(Log, (std::vector<std::string>{"move a", "move b", "move child"}));
    Log.clear();
    ClearTaskPool(&big);
    EXPECT_EQ(Log, (std::vector<std::string>{"~a", "~b", "~child"})) << "cleared in list order";
}

TEST(DrawListTest, SortsByDepthKeyAndKeepsTiesInCollectionOrder) {
    Log.clear();
    TaskPool pool(40, 300);
    DrawList list;
    // Keys: y + depthOffset; equal keys must keep their append order.
    const struct {
        const char* name;
        float y, offset;
    } cases[] = {{"t1", 10, 0}, {"low", 2, 0}, {"t2", 5, 5}, {"high", 30, 0}, {"t3", 10, 0},
                 {"neg", 0, -4}, {"t4", 12, -2}, {"nan", NAN, 0}};
    for (const auto& c : cases) {
        Probe* p = Make(&pool, c.name, c.y);
        p->depthOffset = c.offset;
        list.Append(p);
    }
    list.Sort();
    std::vector<std::string> order;
    for (CMover* m : list.entries) order.push_back(static_cast<Probe*>(m)->name);
    // The NaN entry compares false both ways: it stays put relative to its
    // merge partners but the result is still a full, terminating permutation.
    ASSERT_EQ(order.size(), 8u);
    std::vector<std::string> withoutNan;
    for (auto& n : order)
        if (n != "nan") withoutNan.push_back(n);
    EXPECT_EQ(withoutNan, (std::vector<std::string>{"neg", "low", "t1", "t2", "t3", "t4", "high"}));

    Log.clear();
    list.Flush();
    EXPECT_EQ(Log.size(), 8u);
    EXPECT_TRUE(list.entries.empty());
    ClearTaskPool(&pool);
}

TEST(DrawListTest, ManyEqualKeysStayInOrder) {
    TaskPool pool(1000, 300);
    DrawList list;
    for (int i = 0; i < 1000; ++i) {
        Probe* p = Make(&pool, std::to_string(i), static_cast<float>(i % 3));
        list.Append(p);
    }
    list.Sort();
    int lastKey = -1, lastIndex = -1;
    for (CMover* m : list.entries) {
        int key = static_cast<int>(m->y), index = std::stoi(static_cast<Probe*>(m)->name);
        if (key == lastKey) {
            EXPECT_GT(index, lastIndex);
        }
        EXPECT_GE(key, lastKey);
        lastKey = key;
        lastIndex = index;
    }
    list.entries.clear();
    ClearTaskPool(&pool);
}

TEST(OnScreenTest, ViewWidenedBy30PixelsBoundsIncluded) {
    TaskPool pool(1, 300);
    Probe* p = Make(&pool, "p");
    CameraX = 100;
    CameraY = 200;
    const struct {
        float x, y;
        int on;
    } cases[] = {{70, 170, 1},  {770, 710, 1}, {69.9f, 300, 0}, {770.1f, 300, 0},
                 {300, 169.9f, 0}, {300, 710.1f, 0}, {400, 400, 1}};
    for (const auto& c : cases) {
        p->x = c.x;
        p->y = c.y;
        p->UpdateOnScreen();
        EXPECT_EQ(p->onScreen, c.on) << c.x << "," << c.y;
    }
    CameraX = CameraY = 0;
    ClearTaskPool(&pool);
}

}  // namespace
