#include "game/task/CMover.h"

#include "game/GameGlobals.h"
#include "game/task/TaskPool.h"

CTask::CTask() : prev(this), next(this) {}

CTask::CTask(TaskPool* list) {
    CTask* head = list->active;
    prev = head->prev;
    next = head;
    head->prev->next = this;
    head->prev = this;
}

CTask::~CTask() {
    prev->next = next;
    next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

void CTask::operator delete(void* slot) { GiveSlotBack(slot); }

void CMover::UpdateOnScreen() {
    const double sx = x - CameraX;
    const double sy = y - CameraY;
    onScreen = (sx >= -30 && sx <= 670 && sy >= -30 && sy <= 510) ? 1 : 0;
}

bool CMover::CoversPoint(float px, float py) const {
    const double sx = x - CameraX;
    const double sy = y - CameraY;
    return sx + radius >= px - 8 && py + 8 >= sy && sy + radius >= py - 8;
}
