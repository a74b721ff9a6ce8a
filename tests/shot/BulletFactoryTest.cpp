// The two factories: which class each type makes in which pool, with which
// radius and sound, the speed scaling, the bomb-proof rule and full pools.

#include <cmath>
#include <typeinfo>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/DroppingShots.h"
#include "game/shot/Emitters.h"
#include "game/shot/Fields.h"
#include "game/shot/TimedShots.h"

namespace {

class BulletFactoryTest : public ShotTest {};

const std::type_info* const NoShot = nullptr;

struct TypeRow {
    int type;
    const std::type_info* cls;  // NoShot: the type makes nothing
    bool inBullet001Pool;
    float radius;  // for kind 0, whose table radius is 24.5
    bool sound;
    unsigned char onScreen = 0;  // the fields are drawn from the start
    int param = 7;               // what the call passed, unless the row says otherwise
};

// Every type of CreateBullet, with kind 0.
const TypeRow CreateBulletRows[] = {
    {0, NoShot, false, 0, false},
    {1, &typeid(Bullet001), true, 24.5f, true},
    {2, &typeid(Bullet002), false, 24.5f, true},
    {3, &typeid(Bullet003), false, 24.5f, true},
    {4, &typeid(Bullet004), false, 24.5f, true},
    {5, NoShot, false, 0, false},
    {6, NoShot, false, 0, false},
    {7, NoShot, false, 0, false},
    {8, NoShot, false, 0, false},
    {9, &typeid(Bullet009), false, 24.5f, false},
    {10, &typeid(Bullet010), false, 28.5f, false},
    {11, &typeid(Bullet011), false, 24.5f, false},
    {12, &typeid(Bullet012), false, 24.5f, false},
    {13, &typeid(Bullet013), false, 24.5f, false},
    {14, &typeid(Bullet014), false, 24.5f, false},
    {15, &typeid(Bullet015), false, 24.5f, false},
    {16, &typeid(Bullet016), false, 24.5f, false},
    {17, &typeid(Bullet017), false, 24.5f, false},
    {18, &typeid(Bullet018), false, 24.5f, false},
    {19, NoShot, false, 0, false},
    {20, &typeid(Bullet020), false, 8, false},
    {21, &typeid(Bullet021), false, 8, false},
    {22, NoShot, false, 0, false},
    {23, &typeid(Bullet023), true, 1, false, 1},
    {24, &typeid(Bullet024), false, 8, false},
    {25, &typeid(Bullet025), false, 8, false},
    {26, &typeid(Bullet026), false, 8, false},
    {27, &typeid(Bullet027), true, 300, false, 1},
    {28, NoShot, false, 0, false},
    {29, &typeid(Bullet029), false, 8, false},
    {30, NoShot, false, 0, false},
    {31, &typeid(Bullet031), true, 0, false, 0, 0},
    {32, &typeid(Bullet032), false, 8, false},
    {33, &typeid(Bullet033), false, 8, false},
    {34, &typeid(Bullet034), false, 8, false},
    {35, &typeid(Bullet035), false, 8, false},
    {36, &typeid(Bullet036), false, 8, false},
    {37, &typeid(Bullet037), false, 8, false},
    {38, &typeid(Bullet038), false, 24, false},
    {39, NoShot, false, 0, false},
    {-1, NoShot, false, 0, false},
};

TEST_F(BulletFactoryTest, EachTypeMakesItsClassInItsPool) {
    for (const TypeRow& row : CreateBulletRows) {
        ClearSoundEffectRequests();
        CreateBullet(0, 0, row.type, 7, 300, 400, 0, 2, 0, 0.5, 0, 2, 0);
        TaskPool* pool = row.inBullet001Pool ? Bullet001Pool : BulletPool;
        TaskPool* other = row.inBullet001Pool ? BulletPool : Bullet001Pool;
        EXPECT_EQ(SoundEffectRequest[SeEnemyShot], row.sound ? 1 : 0) << "type " << row.type;
        EXPECT_EQ(other->Count(), 0) << "type " << row.type;
        if (!row.cls) {
            EXPECT_EQ(pool->Count(), 0) << "type " << row.type;
            continue;
        }
        ASSERT_EQ(pool->Count(), 1) << "type " << row.type;
        CMover* m = Newest(pool);
        EXPECT_EQ(typeid(*m), *row.cls) << "type " << row.type;
        EXPECT_EQ(m->radius, row.radius) << "type " << row.type;
        EXPECT_EQ(m->x, 300);
        EXPECT_EQ(m->y, 400);
        EXPECT_EQ(m->angle, 0.5);
        EXPECT_EQ(m->param, row.param) << "type " << row.type;
        EXPECT_EQ(m->alive, 1);
        EXPECT_EQ(m->onScreen, row.onScreen) << "type " << row.type;
        if (!row.inBullet001Pool) {
            const Bullet* b = static_cast<Bullet*>(m);
            EXPECT_EQ(b->startRadius, row.radius);
            EXPECT_EQ(b->kind, 0);
            EXPECT_EQ(b->colour, 2);
            EXPECT_EQ(b->vanish, -1);
            EXPECT_EQ(b->grazed, 0);
        }
        ClearTaskPool(pool);
    }
}

TEST_F(BulletFactoryTest, SpeedScalesWithRankGaugeAndHighGaugeIsBombProof) {
    struct Case {
        int gauge;
        float speed;
        unsigned char bombProof;
    } cases[] = {{0, 3.0f, 0}, {960, 4.2f, 0}, {961, 4.20125f, 1}, {1200, 4.5f, 1}};
    for (const Case& c : cases) {
        RankGauge = c.gauge;
        CreateBullet(0, 0, 2, 0, 300, 400, 3, 0, 0, 0, 0, 4, 0);
        const Bullet* b = Newest<Bullet>(BulletPool);
        EXPECT_FLOAT_EQ(b->speed, c.speed) << "gauge " << c.gauge;
        EXPECT_EQ(b->bombProof, c.bombProof) << "gauge " << c.gauge;

        double factor = 1.0;
        CreateBulletScaled(0, 0, 3, &factor, 0, 300, 400, 0, 0, 4, 0);
        b = Newest<Bullet>(BulletPool);
        EXPECT_FLOAT_EQ(b->speed, 4.0f);
        EXPECT_EQ(b->bombProof, c.bombProof) << "gauge " << c.gauge;
    }
}

TEST_F(BulletFactoryTest, ScaledFactoryReadsTheCallersFactorAtEachCall) {
    double factor = 0.75;
    CreateBulletScaled(0, 0, 3, &factor, 0, 300, 400, 0, 0, 4, 0);
    const Bullet* first = Newest<Bullet>(BulletPool);
    factor = 1.125;
    CreateBulletScaled(0, 0, 3, &factor, 0, 300, 400, 0, 0, 4, 0);
    EXPECT_FLOAT_EQ(first->speed, 3.0f);
    EXPECT_FLOAT_EQ(Newest<Bullet>(BulletPool)->speed, 4.5f);
}

TEST_F(BulletFactoryTest, ScaledTypesClassesAndSounds) {
    struct Case {
        int type;
        const std::type_info* cls;
        bool inBullet001Pool;
        bool sound;
    } cases[] = {
        {0, &typeid(Bullet), false, true},      {1, &typeid(Bullet001), true, false},
        {2, &typeid(Bullet002), false, true},   {8, &typeid(Bullet008), false, false},
        {5, &typeid(Bullet005), false, true},   {6, &typeid(Bullet006), false, true},
        {3, NoShot, false, false},              {4, NoShot, false, false},
        {7, NoShot, false, false},              {9, NoShot, false, false},
    };
    double factor = 1.0;
    for (const Case& c : cases) {
        ClearSoundEffectRequests();
        CreateBulletScaled(3, 2, 0, &factor, c.type, 300, 400, 1.0, 0.5, 2, 0.25);
        TaskPool* pool = c.inBullet001Pool ? Bullet001Pool : BulletPool;
        EXPECT_EQ(SoundEffectRequest[SeEnemyShot], c.sound ? 1 : 0) << "type " << c.type;
        if (!c.cls) {
            EXPECT_EQ(BulletPool->Count() + Bullet001Pool->Count(), 0) << "type " << c.type;
            continue;
        }
        ASSERT_EQ(pool->Count(), 1) << "type " << c.type;
        CMover* m = Newest(pool);
        EXPECT_EQ(typeid(*m), *c.cls) << "type " << c.type;
        EXPECT_EQ(m->radius, 24.5f) << "type " << c.type;  // the table, for every scaled type
        ClearTaskPool(pool);
    }
}

TEST_F(BulletFactoryTest, ScaledEmitterAndTurningShotNeverTurnOrAccelerate) {
    double factor = 1.0;
    CreateBulletScaled(0, 0, 3, &factor, 1, 300, 400, 1.0, 0.5, 2, 0.25);
    CreateBulletScaled(0, 0, 3, &factor, 2, 300, 400, 1.0, 0.5, 2, 0.25);
    const Bullet001* emitter = Newest<Bullet001>(Bullet001Pool);
    const Bullet002* shot = Newest<Bullet002>(BulletPool);
    EXPECT_EQ(emitter->turnFrames, 0);
    EXPECT_EQ(emitter->accelFrames, 0);
    EXPECT_EQ(shot->turnFrames, 0);
    EXPECT_EQ(shot->accelFrames, 0);
    RunFrame();
    EXPECT_EQ(emitter->angle, 1.0);
    EXPECT_EQ(emitter->speed, 2.0);
    EXPECT_EQ(shot->angle, 1.0);
    EXPECT_EQ(shot->speed, 2.0f);
}

TEST_F(BulletFactoryTest, FullPoolSilentlyMakesNothingMore) {
    double factor = 1.0;
    for (int i = 0; i < 6000; ++i) CreateBulletScaled(0, 0, 3, &factor, 0, 300, 400, 0, 0, 0, 0);
    ASSERT_EQ(BulletPool->Count(), 6000);
    ClearSoundEffectRequests();
    CreateBullet(0, 0, 2, 0, 300, 400, 3, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(BulletPool->Count(), 6000);
    EXPECT_EQ(SoundEffectRequest[SeEnemyShot], 1);  // the shot sound is raised all the same
    ClearSoundEffectRequests();
    CreateBullet(10, 0, 16, 0, 300, 400, 3, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(BulletPool->Count(), 6000);
    EXPECT_EQ(SoundEffectRequest[SeEnemyShot], 0);
    // An emitter still fits its own pool, and its drops are skipped.
    CreateBullet(0, 0, 1, 0, 300, 400, 3, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Bullet001Pool->Count(), 1);
    RunFrame();
    EXPECT_EQ(BulletPool->Count(), 6000);
    EXPECT_EQ(Bullet001Pool->Count(), 1);
}

TEST_F(BulletFactoryTest, KindOutsideTheTableGivesRadiusZero) {
    for (int kind : {-1, 20, 40}) {
        CreateBullet(0, 0, 2, 0, 300, 400, kind, 0, 0, 0, 0, 1, 0);
        EXPECT_EQ(Newest(BulletPool)->radius, 0) << "kind " << kind;
        double factor = 1.0;
        CreateBulletScaled(0, 0, kind, &factor, 0, 300, 400, 0, 0, 1, 0);
        EXPECT_EQ(Newest(BulletPool)->radius, 0) << "kind " << kind;
    }
    // A fixed-radius row ignores the kind.
    CreateBullet(0, 0, 38, 0, 300, 400, 40, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(Newest(BulletPool)->radius, 24);
}

}  // namespace
