// A hook that tests set to see what attack routines make. Each maker reports
// its arguments before it takes a slot, so a full pool or a class not built
// yet still shows in the record. The game leaves the hook empty.
#pragma once

struct MakeRecord {
    const char* maker = "";  // "CreateBullet", "CreateBulletScaled", or the class constructed directly
    int type = -1;           // factory row or effect kind; -1 where none applies
    int A = 0, B = 0, G = 0, param = 0, kind = 0, colour = 0;
    float x = 0, y = 0;      // where it starts
    float x2 = 0, y2 = 0;    // where it goes, for makers given a target
    double angle = 0, turn = 0, speed = 0, accel = 0, scale = 0;
};

using MakeObserver = void (*)(const MakeRecord&);
extern MakeObserver MakeRecorder;

inline void RecordMake(const MakeRecord& r) {
    if (MakeRecorder) MakeRecorder(r);
}
