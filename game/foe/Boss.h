// The part every boss class shares: the move around its attack routine, the
// phase-change step each attack routine begins with, and the draw.
#pragma once

#include <cstdint>

#include "game/foe/Enemy.h"

struct BossClass;

class Boss : public Enemy {
public:
    // Kind A takes the whole drift step or none; kind B tries x, then y.
    enum class Drift { WholeStep, AxisByAxis };

    struct PhaseChange {
        int colour;           // of the plain shots as they vanish
        bool deleteEmitters;  // Bullet001Pool deleted rather than vanishing
        bool keepLasers;
    };

    int32_t frameCount = 0;  // frames active; never reset
    unsigned char moving = 0;
    unsigned char approachMode = 0;  // walk up to the player until within reach
    double speedFactor;              // renewed at every phase change
    int16_t defeatBurstTimer = 0;    // drawn frames left of the burst the battle's end starts
    int16_t approachDistance = 130;
    int32_t lastPhase = 0;

    Boss(float x, float y, int kind);
    Boss(float x, float y, int kind, const BossClass& traits);

    void StepTowardPlayer();
    bool IsPlayerInReach() const;

    // Four sparks flying in from around the boss, as between phases.
    void GatherSparks();

protected:
    // One frame of the boss. attack() runs the class's attack routine and
    // answers whether to drift toward the player this frame.
    template <class Attack>
    void RunBossMove(Drift kind, float drift, Attack attack) {
        if (!ReadyToAttack()) return;
        FinishAttack(attack(), kind, drift);
    }

    // When the battle moved to another phase: clears the field and restarts the phase clock.
    void PhaseChangeStep(const PhaseChange& change);

    // The sprite, then the defeat burst while it lasts. walkCounter paces
    // the four walking cells.
    void DrawBoss(int sheetRow, int walkCounter);
    void DrawBossSprite(int sheetRow, int walkCounter);
    void SpawnDefeatBurst();

    // The same three steps with the class's own settings.
    template <class Attack>
    void RunClassMove(const BossClass& c, Attack attack);
    // The phase-change step; false once the battle is over, when the routine
    // fires nothing.
    bool BeginAttack(const BossClass& c);
    // The phase's title, where the class shows one.
    void ShowPhaseTitle(const BossClass& c);
    void DrawClass(const BossClass& c);

private:
    bool ReadyToAttack();
    void FinishAttack(bool drift, Drift kind, float step);
};

// The battle is over: every boss of EnemyPool bursts into sparks for the
// next 150 drawn frames.
void StartDefeatBursts();

// What sets a boss class apart in the parts all bosses share.
struct BossClass {
    Boss::Drift moveKind;
    float drift;  // px per frame
    int sheetRow;             // of BossSheet
    bool walksOnPhaseClock;   // walking step from frame rather than frameCount
    int titleSet;
    int titles[4];            // title index by phase; -1: none
    short approachDistance;
    Boss::PhaseChange change;
};

template <class Attack>
void Boss::RunClassMove(const BossClass& c, Attack attack) {
    RunBossMove(c.moveKind, c.drift, attack);
}

// The boss of the room's boss row, by the selected stage and the boss id.
void CreateBoss(float x, float y, int bossId);
