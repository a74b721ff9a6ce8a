// Items lying in a room or made by a bomb blast, and the blast itself.
#pragma once

#include <cstdint>

#include "game/task/CMover.h"

class MyShip;

enum ItemKind : int {
    ItemPower = 0,
    ItemPoint,
    ItemSmallPoint,
    ItemBomb,  // ice power in the shot game
    ItemRank1,
    ItemRank2,
    ItemRank3,
    ItemKindCount
};

// On a slot taken from ItemPool (TakeSlot<Item>). slot is the item's place in the room's block
// of the item table, -1 for an item no table placed.
class Item : public CMover {
public:
    Item(float x, float y, int kind, int slot);
    void Move() override;
    void Draw() override;

    int kind;
    int slot;
    uint8_t picked;  // then it shows its text for 60 frames and is gone

private:
    void MarkTaken() const;
    friend void ApplyItem(Item* item);
};

// The blast of a bomb: for 180 frames it turns the enemy shots near it into
// small point items.
class Bom : public Item {
public:
    Bom(float x, float y);
    void Move() override;
    void Draw() override;
};

// The effect of picking the item up, by its kind.
void ApplyItem(Item* item);
// The player's pick-ups of one frame: every lying item its feet touch.
void PickUpItems(MyShip* player);
// Every MyShip, the decoy copy too.
void AddPlayerHP(double amount);
void AddPlayerBom();
