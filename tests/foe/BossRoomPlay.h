// Playing a boss room through the harness: a player kept standing on the
// boss's flags, and the talk read page by page.
#pragma once

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/stage/BossFlag.h"
#include "support/PlayHarness.h"

namespace boss_room {

inline MyShip* Player() {
    auto ships = PlayHarness::Members<MyShip>(MyShipPool);
    return ships.empty() ? nullptr : ships[0];
}

// Keeps the player standing; on `touch`, its feet on the first flag not yet touched.
inline void Keep(bool touch) {
    MyShip* p = Player();
    if (!p) return;
    p->hp = 1800;  // what is tested here is the boss's fight, not the player's survival
    p->deathWait = 0;
    if (!touch) return;
    for (BossFlag* f : PlayHarness::Members<BossFlag>(BossFlagPool)) {
        if (f->touched) continue;
        p->x = static_cast<float>(f->x + 16 - CameraX);
        p->y = static_cast<float>(f->y + 16 - CameraY - 24);
        return;
    }
}

// Turns the pages of the running talk with the decide key, so that every
// page and what its script does on it is played; the frame's letter that
// ended it, or ' '.
inline char ReadTalk(PlayHarness& play) {
    char letter = ' ';
    for (int frames = 0; letter == ' ' && play.StageNow().ibentRunning && frames < 3000; ++frames) {
        Keep(false);
        letter = play.Frame({.pad = frames % 20 == 0 ? PadDecide : 0});
    }
    return letter;
}

}  // namespace boss_room
