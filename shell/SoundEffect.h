#pragma once

// Sound effects requested by any part of the game and started by the shell
// once per frame, after the scene's step.

enum SoundEffect : int {
    SeSelect = 0,
    SeCancel,
    SeCursor,
    SeTalk,       // a talk page turns
    SeSpellCard,
    SeCharge,
    SeEnemyShot,
    SeHit,        // the player is hit
    SeUnused,     // nothing is loaded for it and nothing raises it
    SeLazer,
    SoundEffectCount
};

// 1 = start the effect in this frame. Several requests in one frame start it once.
extern int SoundEffectRequest[SoundEffectCount];
extern int SoundEffectHandle[SoundEffectCount];

// Starts every requested effect from its beginning, cutting off the one
// still sounding, and clears the requests.
void PlaySoundEffects();
void ClearSoundEffectRequests();
