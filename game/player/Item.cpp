#include "game/player/Item.h"

#include <algorithm>
#include <cstdlib>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/player/PlayerHit.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr int ItemTextFrames = 60;
constexpr int BomLifeFrames = 180;
// A shot whose edge comes this close to the blast's centre turns into an item.
constexpr float BomReach = 80;

struct ItemText {
    const char* text;
    int font;
};

ItemText TextOf(int kind) {
    switch (kind) {
    case ItemPower: return {"HP+3%%", 0};
    case ItemPoint: return {"Score+1000", 0};
    case ItemSmallPoint: return {"Score+10", 1};
    case ItemBomb: return {ShotMode ? "ICE100%%" : "Bom+1", 1};
    case ItemRank1:
    case ItemRank2:
    case ItemRank3: return {"?????", 1};
    default: return {nullptr, 0};
    }
}

}  // namespace

Item::Item(float x, float y, int kind, int slot) : CMover(ItemPool) {
    param = 0;
    this->x = x;
    this->y = y;
    depthOffset = 0;
    angle = 0;
    alive = 1;
    frame = 0;
    radius = 16;
    onScreen = 1;
    this->kind = kind;
    this->slot = slot;
    picked = 0;
}

// Marked at once, so an item taken in the frame the room is left stays taken.
void Item::MarkTaken() const {
    if (slot >= 0 && slot < 30) ItemTaken[slot] = 1;
}

void Item::Move() {
    if (picked) {
        frame += 1;
        MarkTaken();
        if (frame >= ItemTextFrames) alive = 0;
    } else if (kind == ItemSmallPoint) {
        // A small point item never waits for the player.
        picked = 1;
        Score += 10;
        frame += 1;
        MarkTaken();
    }
}

void Item::Draw() {
    // A kind the tables do not know has neither picture nor text.
    if (kind < 0 || kind >= ItemKindCount) return;
    if (!picked) {
        DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1, 0, ItemImage[kind],
                       TRUE);
        return;
    }
    // Truncated from the exact difference: rounding it to float first can
    // carry a text a pixel over.
    const ItemText t = TextOf(kind);
    DrawFormatStringToHandle(ViewPixel(x - CameraX), ViewPixel(y - CameraY), ColorWhite,
                             FontHandle[t.font], t.text);
}

void ApplyItem(Item* item) {
    switch (item->kind) {
    case ItemPower: AddPlayerHP(54); break;
    case ItemPoint: Score += 1000; break;
    case ItemSmallPoint: Score += 10; break;
    case ItemBomb:
        if (ShotMode)
            IcePower = 100;
        else
            AddPlayerBom();
        break;
    case ItemRank1:
    case ItemRank2:
    case ItemRank3: AddRankGauge(300); break;
    default: break;
    }
    item->MarkTaken();
}

void PickUpItems(MyShip* player) {
    // Nothing is picked up from the air, and the decoy picks nothing up.
    if (player->jumping || player->index < 0) return;
    ForEachTask<Item>(ItemPool, [player](Item* item) {
        if (item->picked) return;
        const float dx = static_cast<float>(item->x - CameraX - player->x);
        const float dy = static_cast<float>(item->y - CameraY - (player->y + 24));
        const float reach = item->radius + player->radius;
        if (reach * reach > dx * dx + dy * dy) {
            ApplyItem(item);
            item->picked = 1;
        }
    });
}

void AddPlayerHP(double amount) {
    ForEachTask<MyShip>(MyShipPool,
                        [amount](MyShip* ship) { ship->hp = std::min(ship->hp + amount, PlayerMaxHP); });
}

void AddPlayerBom() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* ship) { ship->bom += 1; });
}

Bom::Bom(float x, float y) : Item(x, y, ItemPower, -1) { radius = 0; }

void Bom::Move() {
    ForEachTask<Bullet>(BulletPool, [this](Bullet* shot) {
        const float dx = shot->x - x;
        const float dy = shot->y - y;
        const float reach = shot->radius + BomReach;
        if (shot->bombProof || dx * dx + dy * dy >= reach * reach) return;
        // A full ItemPool gives no item, but the shot still goes.
        if (void* slot = TakeSlot<Item>(ItemPool)) new (slot) Item(shot->x, shot->y, ItemSmallPoint, -1);
        delete shot;
    });
    frame += 1;
    if (frame >= BomLifeFrames) alive = 0;
}

void Bom::Draw() {
    const double scale = 1.5 + (rand() % 20) * 0.01;
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), scale, 0,
                   BomImage, TRUE);
}
