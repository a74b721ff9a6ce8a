#include "game/stage/MapObject.h"

#include <algorithm>
#include <cmath>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/stage/MapObjectGrid.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

bool InView(double sx, double sy) { return sx >= -30 && sx <= 670 && sy >= -30 && sy <= 510; }

int StageImageRow() { return SelectedStage == 1 ? 1 : 0; }

}  // namespace

MapObject::MapObject(float x_, float y_, int kind_, float size, int column, int row) : CMover(MapObjectPool) {
    x = x_;
    y = y_;
    radius = size;
    param = 1;
    alive = 1;
    tileColumn = column;
    tileRow = row;
    kind = kind_;
    MapObjectGrid::Add(this);
}

MapObject::~MapObject() { MapObjectGrid::Remove(this); }

void MapObject::Move() { UpdateOnScreen(); }

void MapObject::Draw() {
    if (kind < 0 || kind >= 30) return;
    DrawRotaGraphF(static_cast<float>(x - CameraX + 16), static_cast<float>(y - CameraY + 16), 1.0, 0.0,
                   TileImage[StageImageRow()][kind], TRUE);
}

bool MapObject::Blocks(const MapObject* o, const CMover* m) {
    return o->x - 16 <= m->x && m->x <= o->x + 16 && o->y + 4 <= m->y && m->y <= o->y + 36;
}

MapObject001::MapObject001(float x_, float y_) : CMover(MapObject001Pool) {
    x = x_;
    y = y_;
    radius = 12;
    angle = M_PI;
    param = 1;
    alive = 1;
}

void MapObject001::Move() {
    onScreen = InView(x - CameraX, y - CameraY) ? 1 : 0;
    if (onScreen) {
        if (sliding) {
            const float dx = static_cast<float>(std::cos(angle) * speed);
            const float dy = static_cast<float>(std::sin(angle) * speed);
            if (!Push(dx, dy)) PushPlayer();
            if (++slideCount > 60) {
                sliding = 0;
                slideCount = 0;
            }
        } else {
            WatchPlayers();
        }
    }
    ++frame;
}

bool MapObject001::TakeSteps(double dx, double dy) {
    bool refuseX = false, refuseY = false;
    ForEachTask<MapObject>(MapObjectPool, [&](MapObject* o) {
        const double ax = x + dx - o->x, ay = y - o->y;
        if (ax * ax + ay * ay < 256) refuseX = true;
        const double bx = x - o->x, by = y + dy - o->y;
        if (bx * bx + by * by < 256) refuseY = true;
    });
    if (!refuseX) x = static_cast<float>(x + dx);
    if (!refuseY) y = static_cast<float>(y + dy);
    return refuseX || refuseY;
}

void MapObject001::Shift(double dx, double dy) { TakeSteps(dx, dy); }

bool MapObject001::Push(double dx, double dy) {
    if (TakeSteps(dx, dy)) return true;
    ForEachTask<MapObject001>(MapObject001Pool, [&](MapObject001* o) {
        if (o == this || (o->x == x && o->y == y)) return;
        const double a = o->x - x, b = o->y - y;
        const double d2 = a * a + b * b;
        if (d2 >= 576) return;
        const double dist = std::sqrt(d2);
        const double r = o->radius / 2.0 + radius / 2.0;
        const double h = (r - dist) / 2;
        const double ux = dist > 0 ? a / dist : 0, uy = dist > 0 ? b / dist : 0;
        o->Shift(h * ux, h * uy);
        Shift(-h * ux, -h * uy);
    });
    return false;
}

void MapObject001::WatchPlayers() {
    ForEachTask<MyShip>(MyShipPool, [this](MyShip* p) {
        if (p->index < 0) return;
        const double fx = p->x + CameraX - x;
        const double fy = p->y + CameraY + 24 - y;
        const double reach = p->radius + 64;
        if (fx * fx + fy * fy < reach * reach) {
            if (++slideCount > 60) {
                sliding = 1;
                angle = std::atan2(PlayerWorldY - y, PlayerWorldX - x) + M_PI;
                slideCount = 0;
            }
        } else if (slideCount > 0) {
            slideCount = 0;
        }
    });
}

// The same rule serves both directions of each axis, and the decoy copy is
// pushed as well.
void MapObject001::PushPlayer() {
    const double cx = x + radius / 2 - CameraX;
    const double cy = y + radius / 2 - CameraY;
    ForEachTask<MyShip>(MyShipPool, [&](MyShip* p) {
        const double a = p->x + 8 - cx;
        const double b = p->y + 8 - cy;
        if (a * a + b * b >= 576) return;
        const double heading = std::atan2(b, a);
        const double d = std::fabs(radius / 2 - std::sqrt(a * a + b * b));
        const float dx = static_cast<float>(std::cos(heading) * d);
        const float dy = static_cast<float>(std::sin(heading) * d);
        if (!p->Blocked(p->x + dx, p->y, MapObjectPool)) {
            if (CameraX <= 0 && p->x > 0)
                p->x += dx;
            else if (CameraX >= 640 && p->x + dx > 320)
                p->x += dx;
            else
                CameraX = std::clamp(CameraX + dx, 0.0, 640.0);
        }
        if (!p->Blocked(p->x, p->y + dy, MapObjectPool)) {
            if (CameraY <= 0 && p->y + dy < 240)
                p->y += dy;
            else if (CameraY >= 800 && p->y + dy < 480)
                p->y += dy;
            else
                CameraY = std::clamp(CameraY + dy, 0.0, 800.0);
        }
    });
}

MapObject002::MapObject002(float x_, float y_, float size) : MapObject001(x_, y_) {
    radius = size;
    angle = 0;
    speed = 0;
    onScreen = InView(x + 16 - CameraX, y + 16 - CameraY) ? 1 : 0;
}

void MapObject002::Move() { UpdateOnScreen(); }

void MapObject002::Draw() {
    DrawRotaGraphF(static_cast<float>(x - CameraX + 16), static_cast<float>(y - CameraY + 16), 1.0, 0.0,
                   DecorImage[5], TRUE);
}

void MapObject001::Draw() {
    const float sx = static_cast<float>(x - CameraX), sy = static_cast<float>(y - CameraY);
    DrawRotaGraphF(sx, sy, 0.5, 0.0, DecorImage[(frame % 60) / 30], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
    DrawOval(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(radius), static_cast<int>(radius),
             ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

bool OverlapsPool(TaskPool* pool, const CMover* m) {
    const double mx = m->x, my = m->y, mr = m->radius;
    for (const CTask* t = pool->active->next; t != pool->active; t = t->next) {
        const CMover* o = static_cast<const CMover*>(t);
        const double a = o->x - mx, b = o->y - my, r = o->radius + mr;
        if (a * a + b * b < r * r) return true;
    }
    return false;
}

bool TouchesMapObject(const CMover* m) {
    const int col = static_cast<int>((m->x - 16) / 32);
    const int row = static_cast<int>((m->y - 16) / 32);
    if (UseMapObjectGrid) return MapObjectGrid::Touches(col, row, m);
    bool hit = false;
    ForEachTask<MapObject>(MapObjectPool, [&](MapObject* o) {
        if (!hit && o->tileColumn >= col - 1 && o->tileColumn <= col + 1 && o->tileRow >= row - 1 &&
            o->tileRow <= row + 1 && MapObject::Blocks(o, m))
            hit = true;
    });
    return hit;
}
