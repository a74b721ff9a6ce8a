#include "platform/ShelfPacker.h"

namespace platform {

int ShelfPacker::FreeAt(const Shelf& shelf, int width) const {
    int x = 0;
    for (const Span& span : shelf.used) {
        if (span.x - x >= width) return x;
        x = span.x + span.width;
    }
    return side_ - x >= width ? x : -1;
}

void ShelfPacker::Place(Shelf& shelf, int x, int width, PackedRect& out) {
    auto at = shelf.used.begin();
    while (at != shelf.used.end() && at->x < x) ++at;
    shelf.used.insert(at, {x, width});
    out.x = x;
    out.y = shelf.y;
    out.width = width;
}

bool ShelfPacker::Take(int width, int height, PackedRect& out) {
    if (width <= 0 || height <= 0 || width > side_ || height > side_) return false;
    out.height = height;
    // The lowest shelf in use that has room, then an empty shelf cut to
    // size, then a new shelf; a much higher shelf only when nothing else is left.
    Shelf* best = nullptr;
    int bestX = -1;
    Shelf* empty = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height) continue;
        if (shelf.used.empty()) {
            if (!empty || shelf.height < empty->height) empty = &shelf;
            continue;
        }
        if (best && shelf.height >= best->height) continue;
        int x = FreeAt(shelf, width);
        if (x >= 0) {
            best = &shelf;
            bestX = x;
        }
    }
    if (best && best->height - height <= height / 2) {
        Place(*best, bestX, width, out);
        return true;
    }
    if (empty) {
        const int rest = empty->height - height;
        empty->height = height;
        const int y = empty->y;
        if (rest > 0) {
            auto at = shelves_.begin() + (empty - shelves_.data()) + 1;
            empty = &*(shelves_.insert(at, Shelf{y + height, rest, {}}) - 1);
        }
        Place(*empty, 0, width, out);
        return true;
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (side_ - top >= height) {
        shelves_.push_back({top, height, {}});
        Place(shelves_.back(), 0, width, out);
        return true;
    }
    if (best) {
        Place(*best, bestX, width, out);
        return true;
    }
    return false;
}

void ShelfPacker::Give(const PackedRect& rect) {
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        Shelf& shelf = shelves_[i];
        if (shelf.y != rect.y) continue;
        for (auto span = shelf.used.begin(); span != shelf.used.end(); ++span)
            if (span->x == rect.x) {
                shelf.used.erase(span);
                break;
            }
        if (!shelf.used.empty()) return;
        // An empty shelf joins the empty shelves beside it; empty shelves at
        // the end give their height back.
        if (i + 1 < shelves_.size() && shelves_[i + 1].used.empty()) {
            shelf.height += shelves_[i + 1].height;
            shelves_.erase(shelves_.begin() + i + 1);
        }
        if (i > 0 && shelves_[i - 1].used.empty()) {
            shelves_[i - 1].height += shelves_[i].height;
            shelves_.erase(shelves_.begin() + i);
        }
        while (!shelves_.empty() && shelves_.back().used.empty()) shelves_.pop_back();
        return;
    }
}

}  // namespace platform
