// Fixed-capacity pools of equal slots. Slot 0 is the sentinel of the active
// list, slot 1 the head of the free list; nothing is allocated per object.
#pragma once

#include <type_traits>

#include "game/task/CMover.h"

class DrawList;

// Every pooled class fits this many bytes. The slots the game was laid out for
// (300 bytes, 200 for menu sprites) are too small for a 64-bit build, so every
// pool uses at least this size; TakeSlot<T> checks each class against it.
constexpr int PoolSlotBytes = 512;
constexpr int PoolSlotAlign = 16;

class TaskPool {
public:
    TaskPool(int capacity, int slotSize);
    ~TaskPool();  // frees the block; run ClearTaskPool first to destroy objects
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    unsigned char* block = nullptr;
    CTask* active = nullptr;
    int slotSize = 0;
    int capacity = 0;

    bool Full() const;
    int Count() const;      // objects in the active list
    int FreeCount() const;  // slots on the free list

    // The head of the free list, zeroed, or null when the pool is full.
    void* TakeRaw();
    void GiveBack(void* slot);
    bool Holds(const void* slot) const;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    FreeSlot* free_ = nullptr;
    unsigned char* Slot(int i) const { return block + static_cast<long>(i) * slotSize; }
};

// Returns a slot to whichever live pool holds it (the work of every pooled
// destructor; a MyShip's slot thus goes back to BulletPool).
void GiveSlotBack(void* slot);

// The creation step of every pooled class:
//   if (void* s = TakeSlot<Bullet003>(BulletPool)) new (s) Bullet003(...);
// A full pool gives null and the creator carries on without the object.
template <class T>
void* TakeSlot(TaskPool* pool) {
    static_assert(std::is_base_of_v<CTask, T>, "pooled classes derive from CTask");
    static_assert(sizeof(T) <= PoolSlotBytes, "class outgrows its pool slot: raise PoolSlotBytes");
    static_assert(alignof(T) <= PoolSlotAlign, "class needs a stronger slot alignment");
    return pool->TakeRaw();
}

// Calls Move of every object in list order, deletes those that cleared
// `alive`, and collects those with `onScreen` set. Objects created during the
// pass are moved in the same pass. A Move may delete objects after its own
// (the player ends its decoy copy): the next object is read once Move returns.
void RunTaskPool(DrawList& drawList, TaskPool* pool);
void RunTaskPoolPlain(TaskPool* pool);
// Deletes every object, in list order.
void ClearTaskPool(TaskPool* pool);

// Visits every object in list order as a T; fn may delete the object it is given.
template <class T, class F>
void ForEachTask(TaskPool* pool, F fn) {
    CTask* head = pool->active;
    for (CTask* t = head->next; t != head;) {
        CTask* following = t->next;
        fn(static_cast<T*>(t));
        t = following;
    }
}
