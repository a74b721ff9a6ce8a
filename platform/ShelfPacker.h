// Free space of one square atlas page: rectangles are laid in shelves (rows
// as high as the first rectangle that opened them), and a rectangle given
// back leaves a gap that a later one of the same height or lower fills.
#pragma once

#include <vector>

namespace platform {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class ShelfPacker {
public:
    explicit ShelfPacker(int side) : side_(side) {}

    // False when no free place of that size is left.
    bool Take(int width, int height, PackedRect& out);
    void Give(const PackedRect& rect);
    bool Empty() const { return shelves_.empty(); }

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> used;  // in order of x, never overlapping
    };
    // The leftmost x at which the shelf has width free, or -1.
    int FreeAt(const Shelf& shelf, int width) const;
    void Place(Shelf& shelf, int x, int width, PackedRect& out);

    int side_;
    std::vector<Shelf> shelves_;  // in order of y, from 0 without gaps
};

}  // namespace platform
