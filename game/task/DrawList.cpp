#include "game/task/DrawList.h"

#include "game/task/CMover.h"

DrawList::DrawList() {
    entries.reserve(8192);
    keyed_.reserve(8192);
    scratch_.reserve(8192);
}

void DrawList::Sort() {
    const std::size_t n = entries.size();
    keyed_.resize(n);
    scratch_.resize(n);
    for (std::size_t i = 0; i < n; ++i) keyed_[i] = {entries[i]->y + entries[i]->depthOffset, entries[i]};
    // Bottom-up merge sort; the right run wins only on a strictly smaller key.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            std::size_t mid = lo + width < n ? lo + width : n;
            std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) scratch_[out++] = keyed_[b].key < keyed_[a].key ? keyed_[b++] : keyed_[a++];
            while (a < mid) scratch_[out++] = keyed_[a++];
            while (b < hi) scratch_[out++] = keyed_[b++];
        }
        keyed_.swap(scratch_);
    }
    for (std::size_t i = 0; i < n; ++i) entries[i] = keyed_[i].mover;
}

void DrawList::Flush() {
    Sort();
    for (CMover* m : entries) m->Draw();
    entries.clear();
}
