// The two bases of enemy shots: Bullet, the harmful shot kept in BulletPool
// (the only shots judged against the player), and Bullet001, the emitters and
// fields kept in Bullet001Pool, which never hurt the player.
#pragma once

#include "game/task/CMover.h"

// The uniform arguments of a factory call, after the launch speed is scaled.
struct ShotArgs {
    int A = 0, B = 0, G = 0;
    int param = 0;
    float x = 0, y = 0;
    int kind = 0, colour = 0;
    double angle = 0, turn = 0, speed = 0, accel = 0;
    float radius = 0;
    unsigned char bombProof = 0;
};

// Frames a shot takes to fade out once a boss phase change starts its vanish.
constexpr short VanishFrames = 20;

class Bullet : public CMover {
public:
    Bullet(int param, float x, float y, float turn, float speed, float accel, int kind, int colour,
           float radius, unsigned char bombProof, double angle);
    // The Bullet part of a factory-made shot.
    explicit Bullet(const ShotArgs& s);

    void Move() override;
    void Draw() override;
    void DrawVanish();
    // The vanish animation instead of the shot while it fades; false when the
    // class's own draw has nothing more to do (vanishing or off screen).
    bool DrawStarts();
    // An image centred on the shot's screen position; -1 draws nothing.
    void DrawImage(int image, double scale, double rotation) const;

    unsigned char grazed = 0;
    unsigned char bombProof = 0;
    int kind = 0;
    int colour = 0;
    float turn = 0;
    float speed = 0;
    float accel = 0;
    float startRadius = 0;
    short vanish = -1;  // -1 while normal, else the frames left of the fade

protected:
    // The frame every shot follows: the vanish countdown, the motion along
    // `heading`, the on-screen flag, the class's own step (given the frame
    // count before it is raised), the count, then the room bounds and walls.
    template <class ClassStep>
    void RunFrame(double heading, ClassStep&& classStep) {
        if (CountDownVanish()) return;
        Advance(heading);
        UpdateOnScreen();
        classStep(frame);
        ++frame;
        DieOutsideRoomOrOnWall();
    }
    template <class ClassStep>
    void RunFrame(ClassStep&& classStep) {
        RunFrame(angle, classStep);
    }

    // True when the shot is vanishing: then nothing else happens this frame.
    bool CountDownVanish();
    void Advance(double heading);
    void DieOutsideRoomOrOnWall();
    void DieOutsideRoom();
};

class Bullet001 : public CMover {
public:
    Bullet001(int param, float x, float y, int kind, int colour, float radius, int turnFrames,
              int accelFrames, double angle, double turnStep, double speed, double accelStep);

    // The invisible emitter: it lays a resting Bullet003 every 8th frame and
    // lives 400 frames.
    void Move() override;
    void Draw() override;
    void DrawVanish();

    int kind = 0;
    int colour = 0;
    double turnStep = 0;
    double speed = 0;
    double accelStep = 0;
    int turnFrames = 0;
    int accelFrames = 0;
    short vanish = -1;

protected:
    bool CountDownVanish();
};

// A shot lives inside the room less a margin of 16 pixels, borders included.
bool InsideRoom(float x, float y);

// The hit radius by graphic kind, and the same read safely: 0 for a kind
// outside the table (some rows use the kind argument as a distance).
extern const float BulletKindRadius[20];
float KindRadius(int kind);
// BulletImage[kind][colour], or -1 (draws nothing) outside the table.
int BulletImageOf(int kind, int colour);
// StageEffectImage[index], or -1 outside the table.
int StageEffectImageOf(int index);
// Degrees to radians.
constexpr double Degrees(double d) { return d * 3.14159265358979323846 / 180.0; }
