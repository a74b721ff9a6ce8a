// The game functions event scripts may call, and the argument readers that
// bind them. A missing or non-numeric argument reads as 0 (or false), so a
// careless script moves nothing instead of feeding garbage to the game.
#include <climits>
#include <cstring>
#include <utility>

#include "event/IbentObject.h"
#include "event/IbentScript.h"
#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/MyShip.h"
#include "game/task/PlayPools.h"

WindowMoveStateRecord WindowMoveState;

namespace {

template <class T>
T ReadArgument(HSQUIRRELVM v, SQInteger index, SQInteger last);

template <>
int ReadArgument<int>(HSQUIRRELVM v, SQInteger index, SQInteger last) {
    SQInteger value = 0;
    if (index > last || SQ_FAILED(sq_getinteger(v, index, &value))) return 0;
    return value;
}

template <>
float ReadArgument<float>(HSQUIRRELVM v, SQInteger index, SQInteger last) {
    SQFloat value = 0;
    if (index > last || SQ_FAILED(sq_getfloat(v, index, &value))) return 0;
    return value;
}

template <>
bool ReadArgument<bool>(HSQUIRRELVM v, SQInteger index, SQInteger last) {
    if (index > last) return false;
    SQBool value = SQFalse;
    sq_tobool(v, index, &value);
    return value != SQFalse;
}

template <class Fn>
Fn FreeFunction(HSQUIRRELVM v) {
    SQUserPointer data = nullptr;
    Fn fn = nullptr;
    if (SQ_SUCCEEDED(sq_getuserdata(v, sq_gettop(v), &data, nullptr)) && data != nullptr)
        std::memcpy(&fn, data, sizeof fn);
    return fn;
}

// Stack of a native call: `this` at 1, the arguments from 2, then the free variable.
template <class... Args, std::size_t... I>
void CallRead(HSQUIRRELVM v, void (*fn)(Args...), std::index_sequence<I...>) {
    [[maybe_unused]] const SQInteger last = sq_gettop(v) - 1;
    fn(ReadArgument<Args>(v, static_cast<SQInteger>(2 + I), last)...);
}

template <class... Args>
SQInteger CallWith(HSQUIRRELVM v) {
    if (auto fn = FreeFunction<void (*)(Args...)>(v)) CallRead(v, fn, std::index_sequence_for<Args...>{});
    return 0;
}

SQInteger ReturnInt(HSQUIRRELVM v) {
    auto fn = FreeFunction<int (*)()>(v);
    if (fn == nullptr) return 0;
    sq_pushinteger(v, fn());
    return 1;
}

SQInteger ReturnBool(HSQUIRRELVM v) {
    auto fn = FreeFunction<bool (*)()>(v);
    if (fn == nullptr) return 0;
    sq_pushbool(v, fn() ? SQTrue : SQFalse);
    return 1;
}

// The idx-th member of a pool in list order, or null.
template <class T>
T* Member(TaskPool* pool, int idx) {
    if (pool == nullptr || idx < 0) return nullptr;
    CTask* head = pool->active;
    int i = 0;
    for (CTask* t = head->next; t != head; t = t->next, ++i)
        if (i == idx) return static_cast<T*>(t);
    return nullptr;
}

// A script may call these any number of times; the counts stop at the top.
int SaturatingAdd(int value, int step) { return value > INT_MAX - step ? INT_MAX : value + step; }

void ScorePlus() { Score = SaturatingAdd(Score, 1000); }
void BossMuki(int idx, int cell) {
    if (Enemy* e = Member<Enemy>(EnemyPool, idx)) e->imageIndex = cell;
}
void BossMoveRun(int idx) {
    if (Enemy* e = Member<Enemy>(EnemyPool, idx)) e->MoveRun();
}
void BossMoveSet(int idx, float dx, float dy, int frames) {
    if (Enemy* e = Member<Enemy>(EnemyPool, idx)) e->MoveSet(e->x + dx, e->y + dy, frames);
}
void BossSet(int idx, int dx, int dy) {
    if (Enemy* e = Member<Enemy>(EnemyPool, idx)) {
        e->x += dx;
        e->y += dy;
    }
}
void MyShipMuki(int idx, int muki) {
    if (MyShip* p = Member<MyShip>(MyShipPool, idx)) p->muki = static_cast<int16_t>(muki);
}
void MyShipMoveRun(int idx) {
    if (MyShip* p = Member<MyShip>(MyShipPool, idx)) p->MoveRun();
}
void MyShipMoveSet(int idx, float dx, float dy, int frames) {
    if (MyShip* p = Member<MyShip>(MyShipPool, idx)) p->MoveSet(p->x + dx, p->y + dy, frames);
}
void MyShipSet(int idx, int dx, int dy) {
    if (MyShip* p = Member<MyShip>(MyShipPool, idx)) {
        p->x += dx;
        p->y += dy;
    }
}
void SetIbentNumber(int v) { IbentNumber = v; }
void SetIbentStatus(bool v) { IbentStatus = v; }
void SetHyoujiStatus(bool v) { HyoujiStatus = v; }
void SetIbentFlag(bool v) { IbentFlag = v; }

// A frame count below 1 starts no move: it would divide by zero or never end.
void WindowMoveSet(float dx, float dy, int frames) {
    if (frames < 1) return;
    WindowMoveStateRecord& m = WindowMoveState;
    const double n = frames;
    m.easeLeft = m.easeTotal = frames;
    m.easeOn = 1;
    m.easeVX = -2.0 * dx / n;
    m.easeAX = -2.0 * dx / (n * n);
    m.easeVY = -2.0 * dy / n;
    m.easeAY = -2.0 * dy / (n * n);
    m.easeFromX = CameraX;
    m.easeFromY = CameraY;
}
void WindowMoverun() {
    WindowMoveStateRecord& m = WindowMoveState;
    if (!m.easeOn) return;
    const double k = m.easeTotal - m.easeLeft;
    m.easeLeft -= 1;
    CameraX = m.easeFromX - (m.easeVX * k - m.easeAX * k * k / 2);
    CameraY = m.easeFromY - (m.easeVY * k - m.easeAY * k * k / 2);
    if (m.easeLeft <= 0) m.easeOn = 0;
}
void WindowSet(float dx, float dy) {
    CameraX += dx;
    CameraY += dy;
}
int GetIbentNumber() { return IbentNumber; }
bool GetIbentStatus() { return IbentStatus != 0; }
bool GetHyoujiStatus() { return HyoujiStatus != 0; }
bool GetIbentFlag() { return IbentFlag != 0; }
void SetTranceCnt(int v) { TranceCnt = v; }
int GetTranceCnt() { return TranceCnt; }
void PlusTranceCnt() { TranceCnt = SaturatingAdd(TranceCnt, 1); }

// Actors are addressed by their place in the pool's list. A boss's smile
// sits there too, and has no pose cell or eased move to set.
IbentObject* Actor(int idx) { return dynamic_cast<IbentObject*>(Member<CMover>(IbentObjectPool, idx)); }

void IbentObjectDelete(int idx) {
    if (CMover* m = Member<CMover>(IbentObjectPool, idx)) delete m;
}
void IbentObjectrun() {
    if (IbentObjectPool == nullptr) return;
    ForEachTask<CMover>(IbentObjectPool, [](CMover* m) { m->Move(); });
}
void SelectIbentObject(int type, float x, float y, int a, int b, int, float scale, float angle) {
    switch (type) {
    case 0: CreateFukidasiEffect(x, y, a, b); break;
    case 1: CreateIbentBullet(x, y, a, b, scale, angle); break;
    case 2: CreateIbentBoss(x, y, a, b, scale, angle); break;
    default: break;
    }
}
void IbentObjectSet(int idx, float dx, float dy, int frames) {
    if (IbentObject* o = Actor(idx)) o->StartMove(frames, dx, dy);
}
void IbentObjectMuki(int idx, int cell) {
    if (IbentObject* o = Actor(idx)) o->muki = cell;
}
void SetIbentObject(float x, float y, int row, int pose, int cell) { CreateIbentObject(x, y, row, pose, cell); }
void IbentObjectDeleteAll() {
    if (IbentObjectPool != nullptr) ClearTaskPool(IbentObjectPool);
}

void BossZeroSet(int idx, int x, int y) {
    if (Enemy* e = Member<Enemy>(EnemyPool, idx)) {
        e->x = x;
        e->y = y;
    }
}
void MyShipZeroSet(int idx, int x, int y) {
    if (MyShip* p = Member<MyShip>(MyShipPool, idx)) {
        p->x = x;
        p->y = y;
    }
}
void WindowZeroSet(float x, float y) {
    CameraX = x;
    CameraY = y;
}
void MyShipAlpha(bool v) {
    if (MyShipPool == nullptr) return;
    ForEachTask<MyShip>(MyShipPool, [v](MyShip* p) { p->alphaOn = v; });
}

void Bind(HSQUIRRELVM vm, const char* name, SQFUNCTION reader, const void* fnBytes, std::size_t fnSize) {
    sq_pushroottable(vm);
    sq_pushstring(vm, name, -1);
    std::memcpy(sq_newuserdata(vm, static_cast<SQUnsignedInteger>(fnSize)), fnBytes, fnSize);
    sq_newclosure(vm, reader, 1);
    sq_newslot(vm, -3, SQFalse);
    sq_pop(vm, 1);
}

template <class... Args>
void BindCall(HSQUIRRELVM vm, const char* name, void (*fn)(Args...)) {
    Bind(vm, name, &CallWith<Args...>, &fn, sizeof fn);
}
void BindGetter(HSQUIRRELVM vm, const char* name, int (*fn)()) { Bind(vm, name, &ReturnInt, &fn, sizeof fn); }
void BindGetter(HSQUIRRELVM vm, const char* name, bool (*fn)()) { Bind(vm, name, &ReturnBool, &fn, sizeof fn); }

}  // namespace

void RegisterIbentFunctions(HSQUIRRELVM vm) {
    BindCall(vm, "ScorePlus", &ScorePlus);
    BindCall(vm, "BossMuki", &BossMuki);
    BindCall(vm, "BossMoveRun", &BossMoveRun);
    BindCall(vm, "BossMoveSet", &BossMoveSet);
    BindCall(vm, "BossSet", &BossSet);
    BindCall(vm, "MyShipMuki", &MyShipMuki);
    BindCall(vm, "MyShipMoveRun", &MyShipMoveRun);
    BindCall(vm, "MyShipMoveSet", &MyShipMoveSet);
    BindCall(vm, "MyShipSet", &MyShipSet);
    BindCall(vm, "SetIbentNumber", &SetIbentNumber);
    BindCall(vm, "SetIbentStatus", &SetIbentStatus);
    BindCall(vm, "SetHyoujiStatus", &SetHyoujiStatus);
    BindCall(vm, "SetIbentFlag", &SetIbentFlag);
    BindCall(vm, "WindowMoveSet", &WindowMoveSet);
    BindCall(vm, "WindowMoverun", &WindowMoverun);
    BindCall(vm, "WindowSet", &WindowSet);
    BindGetter(vm, "GetIbentNumber", &GetIbentNumber);
    BindGetter(vm, "GetIbentStatus", &GetIbentStatus);
    BindGetter(vm, "GetHyoujiStatus", &GetHyoujiStatus);
    BindGetter(vm, "GetIbentFlag", &GetIbentFlag);
    BindCall(vm, "SetTranceCnt", &SetTranceCnt);
    BindGetter(vm, "GetTranceCnt", &GetTranceCnt);
    BindCall(vm, "PlusTranceCnt", &PlusTranceCnt);
    BindCall(vm, "IbentObjectDelete", &IbentObjectDelete);
    BindCall(vm, "IbentObjectrun", &IbentObjectrun);
    BindCall(vm, "SelectIbentObject", &SelectIbentObject);
    BindCall(vm, "IbentObjectSet", &IbentObjectSet);
    BindCall(vm, "IbentObjectMuki", &IbentObjectMuki);
    BindCall(vm, "SetIbentObject", &SetIbentObject);
    BindCall(vm, "BossZeroSet", &BossZeroSet);
    BindCall(vm, "MyShipZeroSet", &MyShipZeroSet);
    BindCall(vm, "WindowZeroSet", &WindowZeroSet);
    BindCall(vm, "IbentObjectDeleteAll", &IbentObjectDeleteAll);
    BindCall(vm, "MyShipAlpha", &MyShipAlpha);
}
