#include "game/task/TaskPool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "game/task/DrawList.h"

namespace {

// The live pools, so that a deleted object finds the block it came from.
constexpr int MaxLivePools = 64;
TaskPool* LivePools[MaxLivePools];
int LivePoolCount = 0;

int RoundedSlotSize(int nominal) {
    int size = nominal > PoolSlotBytes ? nominal : PoolSlotBytes;
    return (size + PoolSlotAlign - 1) / PoolSlotAlign * PoolSlotAlign;
}

}  // namespace

TaskPool::TaskPool(int capacity_, int slotSize_) : slotSize(RoundedSlotSize(slotSize_)), capacity(capacity_) {
    block = static_cast<unsigned char*>(
        ::operator new(static_cast<std::size_t>(capacity + 2) * slotSize, std::align_val_t(PoolSlotAlign)));
    active = new (Slot(0)) CTask();
    FreeSlot* head = new (Slot(1)) FreeSlot{nullptr};
    free_ = head;
    FreeSlot* last = head;
    for (int i = 2; i < capacity + 2; ++i) {
        FreeSlot* s = new (Slot(i)) FreeSlot{nullptr};
        last->next = s;
        last = s;
    }
    last->next = head;
    if (LivePoolCount < MaxLivePools) {
        LivePools[LivePoolCount++] = this;
    } else {
        std::fprintf(stderr, "too many task pools\n");
        std::abort();
    }
}

TaskPool::~TaskPool() {
    for (int i = 0; i < LivePoolCount; ++i) {
        if (LivePools[i] == this) {
            LivePools[i] = LivePools[--LivePoolCount];
            break;
        }
    }
    ::operator delete(block, std::align_val_t(PoolSlotAlign));
}

bool TaskPool::Full() const { return free_->next == free_; }

int TaskPool::Count() const {
    int n = 0;
    for (CTask* t = active->next; t != active; t = t->next) ++n;
    return n;
}

int TaskPool::FreeCount() const {
    int n = 0;
    for (FreeSlot* s = free_->next; s != free_; s = s->next) ++n;
    return n;
}

void* TaskPool::TakeRaw() {
    if (Full()) return nullptr;
    FreeSlot* s = free_->next;
    free_->next = s->next;
    std::memset(s, 0, slotSize);
    return s;
}

void TaskPool::GiveBack(void* slot) {
    FreeSlot* s = new (slot) FreeSlot{free_->next};
    free_->next = s;
}

bool TaskPool::Holds(const void* slot) const {
    const unsigned char* p = static_cast<const unsigned char*>(slot);
    return p >= Slot(2) && p < Slot(capacity + 2);
}

void GiveSlotBack(void* slot) {
    for (int i = 0; i < LivePoolCount; ++i) {
        if (LivePools[i]->Holds(slot)) {
            LivePools[i]->GiveBack(slot);
            return;
        }
    }
    std::fprintf(stderr, "deleted object outside every task pool\n");
    std::abort();
}

namespace {

template <bool Collect>
void RunPass(DrawList* drawList, TaskPool* pool) {
    CTask* head = pool->active;
    for (CTask* t = head->next; t != head; t = t->next) {
        CMover* m = static_cast<CMover*>(t);
        m->Move();
        if (!m->alive) {
            CTask* before = m->prev;
            delete m;
            t = before;
            continue;
        }
        if (Collect && m->onScreen) drawList->Append(m);
    }
}

}  // namespace

void RunTaskPool(DrawList& drawList, TaskPool* pool) { RunPass<true>(&drawList, pool); }

void RunTaskPoolPlain(TaskPool* pool) { RunPass<false>(nullptr, pool); }

void ClearTaskPool(TaskPool* pool) {
    CTask* head = pool->active;
    while (head->next != head) delete head->next;
}
