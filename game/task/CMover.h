// The two bases of every pooled game object.
#pragma once

#include <cstddef>

class TaskPool;

// A task lives in a pool slot and sits in one pool's circular active list.
// Objects are built only with placement new into a slot from TakeSlot, and
// `delete` hands the slot back to the pool whose block holds it.
class CTask {
public:
    CTask* prev = nullptr;
    CTask* next = nullptr;

    CTask();                          // a sentinel: links to itself
    explicit CTask(TaskPool* list);   // linked at the tail of list's active list
    virtual ~CTask();                 // unlinks

    static void* operator new(std::size_t, void* slot) { return slot; }
    static void operator delete(void* slot);
};

class CMover : public CTask {
public:
    int param = 0;
    float x = 0;
    float y = 0;
    float depthOffset = 0;
    double angle = 0;
    unsigned char alive = 0;
    int frame = 0;
    float radius = 0;
    unsigned char onScreen = 0;

    explicit CMover(TaskPool* list) : CTask(list) {}

    // Classes with nothing to do in a step keep these empty.
    virtual void Move() {}
    virtual void Draw() {}

    // The view widened by 30 pixels on every side, bounds included.
    void UpdateOnScreen();
    // Whether this square (top-left x, y, side radius) reaches the 8-pixel box
    // around a screen point on its right, top and bottom; the player's wall
    // test checks the left side itself.
    bool CoversPoint(float px, float py) const;
};
