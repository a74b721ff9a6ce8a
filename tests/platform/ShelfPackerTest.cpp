// The free space of an atlas page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/ShelfPacker.h"

namespace {

using platform::PackedRect;
using platform::ShelfPacker;

bool Overlap(const PackedRect& a, const PackedRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Fills a page with rectangles of mixed sizes until nothing more fits.
std::vector<PackedRect> Fill(ShelfPacker& packer, int side, unsigned seed) {
    std::srand(seed);
    std::vector<PackedRect> taken;
    for (int misses = 0; misses < 50;) {
        PackedRect r;
        const int w = 1 + std::rand() % (side / 4), h = 1 + std::rand() % (side / 4);
        if (!packer.Take(w, h, r)) {
            ++misses;
            continue;
        }
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
        taken.push_back(r);
    }
    return taken;
}

TEST(ShelfPacker, RectanglesStayInsideThePageAndApart) {
    constexpr int side = 256;
    ShelfPacker packer(side);
    const std::vector<PackedRect> taken = Fill(packer, side, 3);
    ASSERT_GT(taken.size(), 20u);
    long area = 0;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const PackedRect& r = taken[i];
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= side && r.y + r.height <= side);
        for (std::size_t k = 0; k < i; ++k) EXPECT_FALSE(Overlap(r, taken[k])) << i << " and " << k;
        area += long(r.width) * r.height;
    }
    EXPECT_GT(area, side * side / 2);  // a full page is mostly used
}

TEST(ShelfPacker, SpaceGivenBackIsTakenAgain) {
    constexpr int side = 128;
    ShelfPacker packer(side);
    // Two shelves of 60 fill the page's height.
    PackedRect a, b, c, d, e;
    ASSERT_TRUE(packer.Take(100, 60, a));
    ASSERT_TRUE(packer.Take(100, 60, b));
    ASSERT_TRUE(packer.Take(28, 60, c));
    EXPECT_FALSE(packer.Take(30, 60, d));
    // A gap in a shelf takes what fits its width and height.
    packer.Give(a);
    ASSERT_TRUE(packer.Take(100, 60, d));
    EXPECT_EQ(d.x, a.x);
    EXPECT_EQ(d.y, a.y);
    // Emptied shelves side by side join: their height takes a taller rectangle.
    packer.Give(d);
    packer.Give(c);
    packer.Give(b);
    EXPECT_TRUE(packer.Empty());
    ASSERT_TRUE(packer.Take(128, 128, e));
    EXPECT_EQ(e.y, 0);
    packer.Give(e);

    // A whole page of mixed sizes given back fits again.
    ShelfPacker page(256);
    const std::vector<PackedRect> first = Fill(page, 256, 9);
    for (const PackedRect& r : first) page.Give(r);
    EXPECT_TRUE(page.Empty());
    EXPECT_EQ(Fill(page, 256, 9).size(), first.size());
}

TEST(ShelfPacker, SizesThePageCannotHoldAreRefused) {
    ShelfPacker packer(64);
    PackedRect r;
    const int sizes[][2] = {{65, 1}, {1, 65}, {0, 5}, {5, 0}, {-1, 5}};
    for (const auto& s : sizes) EXPECT_FALSE(packer.Take(s[0], s[1], r)) << s[0] << " x " << s[1];
    EXPECT_TRUE(packer.Take(64, 64, r));
}

}  // namespace
