// The on-screen objects of one play frame, drawn in depth order.
#pragma once

#include <vector>

class CMover;

class DrawList {
public:
    DrawList();

    void Append(CMover* mover) { entries.push_back(mover); }
    // Stable sort by y + depthOffset ascending: an entry moves ahead of
    // another only when its key is strictly smaller, so ties keep the order of
    // collection (and a NaN key cannot upset the sort).
    void Sort();
    // Sort, Draw every entry, empty the list.
    void Flush();

    std::vector<CMover*> entries;

private:
    struct Keyed {
        float key;
        CMover* mover;
    };
    std::vector<Keyed> keyed_, scratch_;
};
