#include "game/player/MyShip.h"

#include <algorithm>
#include <cmath>

#include "game/GameGlobals.h"
#include "game/effect/ChargeEffect.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"

namespace {

constexpr double CameraMaxX = 640;
constexpr double CameraMaxY = 800;

bool Held(int slot) { return CheckStatePad(KeyConfigTable[slot]) > 0; }

// Facing from the direction keys: direction x 4 + walking step, or the
// standing cell of the current direction when no key is held.
int16_t Facing(int16_t muki, int step, bool left, bool right, bool down, bool up) {
    if (up && left) return 28 + step;
    if (down && left) return 20 + step;
    if (down && right) return 12 + step;
    if (up && right) return 4 + step;
    if (up) return step;
    if (down) return 16 + step;
    if (right) return 8 + step;
    if (left) return 24 + step;
    return muki / 4 * 4 + 1;
}

}  // namespace

MyShip::MyShip(float x, float y, int16_t index, float radius) : CMover(MyShipPool) {
    param = 1;
    this->x = x;
    this->y = y;
    depthOffset = static_cast<float>(CameraY + 24);
    angle = 0;
    alive = 1;
    frame = 0;
    this->radius = radius;
    onScreen = 1;

    hp = SavedHP;
    jumpGauge = 1000;
    easeVX = easeVY = easeAX = easeAY = 0;
    iceShown = 0;
    this->index = index;
    muki = 0;
    hitWait = 0;
    bom = SavedBom;
    iceWait = 0;
    mapMode = static_cast<int16_t>(SavedMapMode);
    decoyStock = SavedDecoy;
    deathWait = 0;
    lockTarget = -1;
    easeLeft = easeOn = easeTotal = 0;
    decoyFrame = 0;
    lives = SavedLives;
    jumping = decoyOn = lockOn = alphaOn = 0;
    easeFromX = easeFromY = 0;
    jumpHeight = jumpSpeed = 0;
}

void MyShip::Move() {
    if (index < 0) {
        muki = Facing(muki, frame % 18 / 6, Held(KeySlotLeft), Held(KeySlotRight),
                      Held(KeySlotDown), Held(KeySlotUp));
        frame += 1;
        return;
    }
    if (!ShotMode) {
        Jump();
        UseBom();
    }
    const bool left = Held(KeySlotLeft);
    const bool right = Held(KeySlotRight);
    const bool down = Held(KeySlotDown);
    const bool up = Held(KeySlotUp);
    muki = Facing(muki, frame % 24 / 6, left, right, down, up);
    if (ShotMode) {
        Shot();
        switch (PlayerType) {
        case 0: IceAttack(); UseBom(); break;
        case 1: Jump(); IceAttack(); break;
        case 2: UseBom(); Jump(); break;
        default: IceAttack(); UseBom(); Jump(); break;
        }
    }
    if (hitWait > 0) hitWait -= 1;
    Walk(left, right, down, up, Held(KeySlotSlow));
    if (SelectedCharacter == 0) Decoy();
    // From the 70th frame of a decoy special the enemies aim at the copy.
    if (decoyFrame < 70) {
        PlayerWorldX = static_cast<float>(x + CameraX);
        PlayerWorldY = static_cast<float>(y + CameraY);
    }
    frame += 1;
    depthOffset = static_cast<float>(CameraY);
}

// Each held key is one entry, tested and moved in two sub-steps: the second
// repeats a vertical step, so up and down walk 3 + 3 pixels against 4.
void MyShip::Walk(bool left, bool right, bool down, bool up, bool slow) {
    const double divisor = (left || right) && (down || up) ? std::sqrt(2.0) : 1.0;
    struct Entry {
        bool held;
        float dx, dy;
    };
    const Entry entries[] = {{left, -4, 0}, {right, 4, 0}, {down, 0, 3}, {up, 0, -3}};
    for (const Entry& e : entries) {
        if (!e.held) continue;
        float dx = e.dx;
        float dy = e.dy;
        if (slow) {
            dx = static_cast<float>(dx / 2.5);
            dy = static_cast<float>(dy / 2.5);
        }
        dx = static_cast<float>(dx / divisor);
        dy = static_cast<float>(dy / divisor);
        const bool vertical = e.dx == 0;
        if (!BlockedAnywhere(x + dx, y + dy)) {
            if (vertical)
                StepVertical(dy);
            else
                StepHorizontal(dx);
        }
        if (!BlockedAnywhere(x, y + dy) && vertical) StepVertical(dy);
    }
}

bool MyShip::BlockedAnywhere(float px, float py) const {
    return Blocked(px, py, MapObjectPool) || Blocked(px, py, MapObject001Pool) ||
           Blocked(px, py, TextIbentPool);
}

// The player stays at screen x 320 while the camera can scroll.
void MyShip::StepHorizontal(float dx) {
    if (dx < 0) {
        if (CameraX <= 0 && x + dx > 0)
            x += dx;
        else if (CameraX >= CameraMaxX && x + dx > 320)
            x += dx;
        else
            CameraX = std::clamp(CameraX + dx, 0.0, CameraMaxX);
    } else {
        if (CameraX <= 0 && x + dx < 320)
            x += dx;
        else if (CameraX >= CameraMaxX && x + dx < 640)
            x += dx;
        else
            CameraX = std::clamp(CameraX + dx, 0.0, CameraMaxX);
    }
}

// Screen y 240 is the scrolling line.
void MyShip::StepVertical(float dy) {
    if (dy > 0) {
        if (CameraY <= 0 && y + dy < 240)
            y += dy;
        else if (CameraY >= CameraMaxY && y + dy < 480)
            y += dy;
        else
            CameraY = std::clamp(CameraY + dy, 0.0, CameraMaxY);
    } else {
        if (CameraY <= 0 && y + dy > 0)
            y += dy;
        else if (CameraY >= CameraMaxY && y + dy > 240)
            y += dy;
        else
            CameraY = std::clamp(CameraY + dy, 0.0, CameraMaxY);
    }
}

bool MyShip::Blocked(float px, float py, TaskPool* pool) const {
    if (index < 0) return false;
    const double wx = px + CameraX;
    const double wy = py + CameraY;
    // The bottom edge stops short of the last tile row.
    if (wx < 32 || wx > 1248 || wy < 32 || wy > 1231) return true;
    for (CTask* t = pool->active->next; t != pool->active; t = t->next) {
        const CMover* m = static_cast<CMover*>(t);
        if (!m->onScreen) continue;
        if (px + 8 >= m->x - CameraX && m->CoversPoint(px, py)) return true;
    }
    return false;
}

void MyShip::MoveSet(float tx, float ty, int n) {
    // A move of no steps is no move: nothing to divide by, nothing to run.
    if (n < 1) {
        easeOn = 0;
        easeLeft = 0;
        return;
    }
    easeLeft = easeTotal = n;
    easeOn = 1;
    easeVX = 2.0 * (x - tx) / n;
    easeAX = 2.0 * (x - tx) / (static_cast<double>(n) * n);
    easeVY = 2.0 * (y - ty) / n;
    easeAY = 2.0 * (y - ty) / (static_cast<double>(n) * n);
    easeFromX = x;
    easeFromY = y;
}

void MyShip::MoveRun() {
    if (!easeOn) return;
    const double t = easeTotal - easeLeft;
    easeLeft -= 1;
    x = static_cast<float>(easeFromX - (t * easeVX - t * t * easeAX / 2));
    y = static_cast<float>(easeFromY - (t * easeVY - t * t * easeAY / 2));
    if (easeLeft <= 0) easeOn = 0;
}

void MyShip::Draw() {
    if (index < 0) {
        if (muki >= 0 && muki < 32)
            DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1, 0,
                           CharacterSheet[0][muki], TRUE, FALSE);
        return;
    }
    DrawPlayer();
    DrawDeathBurst();
}

void MyShip::DrawDeathBurst() {
    // One burst per count of the wait: the count stands still while the
    // player is in the air or an event runs, and the draws go on.
    if (deathWait <= 0 || deathWait % 10 != 0 || deathWait == lastBurstWait) return;
    lastBurstWait = deathWait;
    DeathSparks(static_cast<float>(x + CameraX), static_cast<float>(y + CameraY));
}

void MyShip::DrawPlayer() {
    float sx = x;
    float groundY = y;
    float spriteY = IbentMode ? y : y - jumpHeight;
    // Only an event script takes the camera outside its range; the player
    // then stands in world pixels.
    if (CameraX < 0 || CameraX > CameraMaxX) {
        sx = static_cast<float>(sx - CameraX);
        groundY = static_cast<float>(groundY - CameraY);
        spriteY = static_cast<float>(spriteY - CameraY);
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
    DrawOval(ViewPixel(sx), ViewPixel(groundY + 24.0), 10, 6, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

    // A cell set by a script past the sheet, or a character past the table,
    // has no sprite.
    if (muki < 0 || muki >= 32 || SelectedCharacter < 0 || SelectedCharacter >= 4) return;
    const int image = CharacterSheet[SelectedCharacter][muki];
    if (hitWait > 0) {
        if (frame % 24 < 12) SetDrawBright(50, 50, 150);
        DrawRotaGraphF(sx, spriteY, 1, 0, image, TRUE);
        SetDrawBright(255, 255, 255);
    } else if (decoyOn || alphaOn) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 80);
        DrawRotaGraphF(sx, spriteY, 1, 0, image, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    } else {
        DrawRotaGraphF(sx, spriteY, 1, 0, image, TRUE);
    }
}
