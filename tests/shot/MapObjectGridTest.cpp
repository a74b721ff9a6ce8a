// The tile grid behind the wall test answers exactly as the scan over every
// map object would, for any set of map objects and any point.

#include <cstdlib>
#include <new>
#include <vector>

#include "ShotFixture.h"
#include "game/stage/MapObject.h"
#include "game/stage/MapObjectGrid.h"
#include "game/task/TaskPool.h"

namespace {

class MapObjectGridTest : public ShotTest {
protected:
    void TearDown() override {
        UseMapObjectGrid = true;
        ShotTest::TearDown();
    }

    MapObject* Place(int col, int row) {
        void* slot = TakeSlot<MapObject>(MapObjectPool);
        if (!slot) return nullptr;
        return new (slot) MapObject(32.0f * col, 32.0f * row, 1, 32, col, row);
    }

    // A probe standing at a point, as a shot would.
    struct Probe : CMover {
        Probe() : CMover(BulletPool) {}
    };

    // Compares both answers at every point; returns how many points were blocked.
    int ExpectSameAnswers(const std::vector<std::pair<float, float>>& points) {
        Probe* p = new (TakeSlot<Probe>(BulletPool)) Probe();
        int blocked = 0;
        for (auto [x, y] : points) {
            p->x = x;
            p->y = y;
            UseMapObjectGrid = false;
            const bool scan = TouchesMapObject(p);
            UseMapObjectGrid = true;
            const bool grid = TouchesMapObject(p);
            EXPECT_EQ(grid, scan) << x << ", " << y;
            blocked += scan;
        }
        delete p;
        return blocked;
    }
};

std::vector<std::pair<float, float>> RoomPoints() {
    std::vector<std::pair<float, float>> points;
    // Every 4 pixels over the room, then the edges of each tile's blocking
    // square (x 16 either side of its corner, y 4 to 36 below it) and just past them.
    for (float y = 16; y <= 1264; y += 4)
        for (float x = 16; x <= 1264; x += 4) points.push_back({x, y});
    for (int t = 0; t < 40; ++t) {
        const float base = 32.0f * t;
        for (float dx : {-16.0f, -15.99f, 16.0f, 16.01f, -16.01f, 15.99f})
            for (float dy : {4.0f, 3.99f, 36.0f, 36.01f, 20.0f})
                points.push_back({base + dx, base + dy});
    }
    for (int i = 0; i < 20000; ++i)
        points.push_back({16 + std::rand() % 124800 / 100.0f, 16 + std::rand() % 124800 / 100.0f});
    return points;
}

TEST_F(MapObjectGridTest, AnswersAsTheScanForARoomOfSolidTiles) {
    for (int i = 0; i < 200; ++i) Place(1 + std::rand() % 38, 1 + std::rand() % 38);
    EXPECT_EQ(MapObjectPool->Count(), 200);
    const std::vector<std::pair<float, float>> points = RoomPoints();
    EXPECT_GT(ExpectSameAnswers(points), 1000);
}

TEST_F(MapObjectGridTest, AnswersAsTheScanForOddTilesAndAfterDeletions) {
    // Objects on one tile twice, on the border tiles, and filed under tiles
    // outside the room (their corners still inside it).
    std::vector<MapObject*> made;
    for (auto [c, r] : std::vector<std::pair<int, int>>{{5, 5}, {5, 5}, {0, 0}, {39, 39}, {0, 39}, {20, 20}})
        made.push_back(Place(c, r));
    for (auto [c, r] : std::vector<std::pair<int, int>>{{-1, 3}, {40, 7}, {3, -1}, {12, 100}}) {
        void* slot = TakeSlot<MapObject>(MapObjectPool);
        made.push_back(new (slot) MapObject(32.0f * 10, 32.0f * 10, 1, 32, c, r));
    }
    const std::vector<std::pair<float, float>> points = RoomPoints();
    ExpectSameAnswers(points);
    delete made[0];  // one of the two on tile (5, 5)
    delete made[7];
    ExpectSameAnswers(points);
    ClearTaskPool(MapObjectPool);
    EXPECT_EQ(ExpectSameAnswers(points), 0);
}

TEST_F(MapObjectGridTest, ShotBeyondTheNeighbourTilesIsNotBlocked) {
    // A shot at (47, 47) looks at tiles 0..1 only, one at (48, 48) at 0..2:
    // an object on tile 2 whose square would reach the shot still misses it.
    void* slot = TakeSlot<MapObject>(MapObjectPool);
    new (slot) MapObject(40, 40, 1, 32, 2, 2);
    EXPECT_EQ(ExpectSameAnswers({{47, 47}, {48, 48}}), 1);
}

}  // namespace
