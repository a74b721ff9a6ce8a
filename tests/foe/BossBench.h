// A boss fighting on its own: the real play pools, a stage and a difficulty,
// a speed factor of exactly 1 (RankGauge 800), the player standing still
// within reach below the boss, and every shot, laser, effect, title and
// actor the attack routine makes recorded with the boss's phase clock.
//
//   Boss* boss = MakeBoss(0, 3, 1);   // stage 0, id 3, phase 1
//   RunPhaseFrames(300);               // phase clock 0 .. 299
//   auto fans = At(50, "CreateBulletScaled");
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FoeWorld.h"
#include "game/foe/Boss.h"
#include "game/task/MakeRecord.h"

// One record of a maker, with the phase clock of the attack call that made it.
struct Made : MakeRecord {
    int frame;
};

// The sound requests of one boss frame.
struct Sounds {
    int frame;
    int request[SoundEffectCount];
};

class BossBench : public FoeWorld {
protected:
    // The boss stands here and the player 100 px below it, so the aim is straight down.
    static constexpr float BossX = 640, BossY = 500;
    static constexpr float PlayerX = 640, PlayerY = 600;

    void SetUp() override {
        FoeWorld::SetUp();
        PlacePlayer(PlayerX, PlayerY);
        bench = this;
        MakeRecorder = [](const MakeRecord& r) {
            Made m{r, bench->boss ? bench->boss->frame : -1};
            bench->made.push_back(m);
        };
    }
    void TearDown() override {
        MakeRecorder = nullptr;
        bench = nullptr;
        FoeWorld::TearDown();
    }

    // CreateBoss on the stage, active and fighting the phase. The phase
    // change of a later phase runs at its first attack call.
    Boss* MakeBoss(int stage, int id, int phase, int nanido = -1) {
        SelectedStage = stage;
        if (nanido >= 0) Nanido = nanido;
        BossPhase = phase;
        ClearTaskPool(EnemyPool);
        CreateBoss(BossX, BossY, id);
        boss = nullptr;
        ForEachTask<Boss>(EnemyPool, [this](Boss* b) { boss = b; });
        if (boss) boss->active = 1;
        made.clear();
        sounds.clear();
        drifted.clear();
        approaches.clear();
        return boss;
    }

    // Moves the boss until its phase clock reaches `frames` (approach frames
    // do not count), keeping its place so that every volley aims the same
    // way. The play pools are emptied after each frame unless keepField.
    void RunPhaseFrames(int frames, bool keepField = false) {
        int guard = 0;
        while (boss->frame < frames && guard++ < frames * 4 + 100) {
            ClearSoundEffectRequests();
            const int before = boss->frame;
            const bool fights = !boss->approachMode && PhaseTransitionTimer == 0 && boss->active;
            boss->Move();
            if (fights) {
                // The attack call's own phase clock, which a phase change restarted.
                const int attackFrame = boss->frame - 1;
                if (boss->moving) drifted.push_back(attackFrame);
                if (boss->approachMode) approaches.push_back(attackFrame);
            }
            Sounds s{before, {}};
            bool any = false;
            for (int i = 0; i < SoundEffectCount; ++i) any |= (s.request[i] = SoundEffectRequest[i]) != 0;
            if (any) sounds.push_back(s);
            if (keepPlace) {
                boss->x = BossX;
                boss->y = BossY;
            }
            if (!keepField) {
                ClearTaskPool(BulletPool);
                ClearTaskPool(Bullet001Pool);
                ClearTaskPool(LazerPool);
                ClearTaskPool(EffectPool);
                ClearTaskPool(SpellCardPool);
                ClearTaskPool(IbentObjectPool);
            }
        }
        ClearSoundEffectRequests();
    }

    // The records of one phase-clock frame, optionally of one maker and type.
    std::vector<Made> At(int frame, const std::string& maker = "", int type = -2) const {
        std::vector<Made> out;
        for (const Made& m : made)
            if (m.frame == frame && (maker.empty() || maker == m.maker) && (type == -2 || m.type == type))
                out.push_back(m);
        return out;
    }
    bool Drifted(int frame) const { return std::find(drifted.begin(), drifted.end(), frame) != drifted.end(); }
    std::vector<Made> Of(const std::string& maker, int type = -2) const {
        std::vector<Made> out;
        for (const Made& m : made)
            if (maker == m.maker && (type == -2 || m.type == type)) out.push_back(m);
        return out;
    }
    // The frames in which the maker made anything, each once.
    std::vector<int> FramesOf(const std::string& maker, int type = -2) const {
        std::vector<int> out;
        for (const Made& m : Of(maker, type))
            if (out.empty() || out.back() != m.frame) out.push_back(m.frame);
        return out;
    }
    // The frames whose sound requests include the effect.
    std::vector<int> SoundFrames(int effect) const {
        std::vector<int> out;
        for (const Sounds& s : sounds)
            if (s.request[effect]) out.push_back(s.frame);
        return out;
    }

    // The aim from the boss's place, as the routines take it.
    static double Aim() { return DirectionToPlayer(BossX, BossY); }
    static double Deg(double d) { return d * 0.017453292519943334; }
    // An angle brought into (-pi, pi], for comparing headings.
    static double Wrap(double a) { return std::remainder(a, 2 * 3.14159265358979323846); }

    Boss* boss = nullptr;
    bool keepPlace = true;
    std::vector<Made> made;
    std::vector<Sounds> sounds;
    std::vector<int> drifted;     // phase-clock frames whose attack call asked to drift
    std::vector<int> approaches;  // phase-clock frames whose attack call set the approach

private:
    static inline BossBench* bench = nullptr;
};
