#include "game/foe/OrdinaryAttack.h"

#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/shot/BulletFactory.h"

namespace {

constexpr double Pi = std::numbers::pi;

void Plain(float x, float y, int kind, int colour, double* factor, double angle, double speed) {
    CreateBulletScaled(0, colour, kind, factor, 0, x, y, angle, 0, speed, 0);
}

void Ring011(float x, float y, int kind, int colour, double angle, double speed) {
    CreateBullet(0, 0, 11, 0, x, y, kind, colour, 0, angle, 0, speed, 0);
}

}  // namespace

void FireOrdinaryPattern(const Enemy& e, int pattern, int colour, double* factor) {
    const int f = e.frame;
    const int nd = Nanido;
    switch (pattern) {
    case 0: {  // aimed fan
        static constexpr int P[4] = {25, 20, 15, 10}, N[4] = {3, 3, 5, 5};
        if (f % 120 >= 80 || f % P[nd] != 0) return;
        float aim = DirectionToPlayer(e.x, e.y);
        int n = N[nd];
        for (int i = 0; i < n; ++i)
            Plain(e.x, e.y, 1, colour, factor, aim + (i - n / 2) * Pi / n, 3 + 0.25 * nd);
        return;
    }
    case 1: {  // narrow burst
        static constexpr int W[4] = {20, 30, 40, 60}, N[4] = {1, 2, 3, 5};
        if (f % 200 >= W[nd] || f % 10 != 0) return;
        float aim = DirectionToPlayer(e.x, e.y);
        int n = N[nd];
        for (int i = 0; i < n; ++i) Plain(e.x, e.y, 1, colour, factor, aim + (i - n / 2) * (Pi / 18) / n, 5);
        return;
    }
    case 2: {  // three triple fans
        static constexpr int W[4] = {20, 30, 40, 60};
        if (f % 200 >= W[nd] || f % 20 != 0) return;
        float aim = DirectionToPlayer(e.x, e.y);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Plain(e.x, e.y, 1, colour, factor, aim + (j - 1) * Pi / 3 + (i - 1) * Pi / 54, 4);
        return;
    }
    case 3: {  // ring of one random colour
        static constexpr int P[4] = {100, 90, 70, 50}, N[4] = {18, 20, 24, 28};
        if (f % 350 >= 200 || f % P[nd] != 0) return;
        float aim = DirectionToPlayer(e.x, e.y);
        int c = std::rand() % 5;
        int n = N[nd];
        for (int i = 0; i < n; ++i) Ring011(e.x, e.y, 6, c, aim + i * 2 * Pi / n, 3);
        return;
    }
    case 4: {  // single aimed shot
        static constexpr int P[4] = {20, 15, 12, 8};
        if (f % 150 >= 100 || f % P[nd] != 0) return;
        Plain(e.x, e.y, 6, colour, factor, DirectionToPlayer(e.x, e.y), 5);
        return;
    }
    case 5:    // horizontal wall, flying up and down
    case 6: {  // vertical wall, flying left and right
        static constexpr int P[4] = {80, 60, 50, 40};
        if (f % 300 >= 200 || f % P[nd] != 0) return;
        for (int d = 80; d >= -64; d -= 16) {
            if (pattern == 5) {
                Ring011(e.x - d, e.y, 8, colour, -Pi / 2, 2.5);
                Ring011(e.x - d, e.y, 8, colour, Pi / 2, 2.5);
            } else {
                Ring011(e.x, e.y - d, 8, colour, Pi, 2.5);
                Ring011(e.x, e.y - d, 8, colour, 0, 2.5);
            }
        }
        return;
    }
    default:
        return;
    }
}
