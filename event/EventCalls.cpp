// What the play scene and the stage ask of the event layer.
#include "game/scene/EventCalls.h"

#include <cstdio>

#include "event/Ibent.h"
#include "event/IbentText.h"
#include "event/TextIbent.h"
#include "game/GameGlobals.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/SoundEffect.h"

namespace {

IbentTextData* LoadTalkText(int stageNumber, int kind, int number) {
    char path[80];
    std::snprintf(path, sizeof path, "datas/ibentdata\\StageIbentTextData%1d_%1d_%02d.csv", stageNumber, kind, number);
    auto* text = new IbentTextData();
    LoadIbentText(path, *text);
    return text;
}

void HoldEventText(Stage& stage, IbentTextData* text) {
    FreeIbentText(stage.pageBuffer);
    stage.pageBuffer = text;
}

}  // namespace

void FreeIbentText(IbentTextData* text) { delete text; }

bool StartWalkInIbent(Stage& stage) {
    Ibent* started = nullptr;
    ForEachTask<Ibent>(IbentPool, [&](Ibent* e) {
        if (started == nullptr && e->CheckEnter()) started = e;
    });
    if (started == nullptr) return false;
    HoldEventText(stage, LoadTalkText(stage.stageNo + 1, started->kind, started->number));
    return true;
}

void RunIbentAtOnce() {
    Ibent* started = nullptr;
    ForEachTask<Ibent>(IbentPool, [&](Ibent* e) {
        if (started == nullptr && e->CheckEnter()) started = e;
    });
    if (started == nullptr) return;
    started->RunEndAtOnce();
    delete started;
}

bool StepIbent(Stage& stage) {
    if (stage.pageBuffer == nullptr) stage.pageBuffer = new IbentTextData();
    bool ended = false;
    ForEachTask<Ibent>(IbentPool, [&](Ibent* e) {
        if (!e->running || !e->Step(*stage.pageBuffer)) return;
        // The first to end decides where play goes; any other that ended in
        // the same frame is gone too, or its end would run again next frame.
        if (!ended) stage.leaveAfterIbent = e->kind == 1;
        ended = true;
        delete e;
    });
    if (!ended) return false;
    HoldEventText(stage, nullptr);
    return true;
}

// The first of kind 1 in list order, running or not: a start closes the
// machine the event has before it opens its own.
bool StartIbentAfterBoss(Stage& stage) {
    Ibent* next = nullptr;
    ForEachTask<Ibent>(IbentPool, [&](Ibent* e) {
        if (next == nullptr && e->kind == 1) next = e;
    });
    if (next == nullptr) return false;
    next->Start();
    HoldEventText(stage, LoadTalkText(stage.stageNo + 1, 1, next->number));
    return true;
}

void DrawIbentFade() {
    ForEachTask<Ibent>(IbentPool, [](Ibent* e) { DrawFade(*e); });
}

void DrawIbentWindow(Stage& stage) {
    ForEachTask<Ibent>(IbentPool, [&](Ibent* e) {
        if (!e->running) return;
        if (e->fadeCount <= 0) {
            if (HyoujiStatus) DrawTalkWindow(stage.pageBuffer, IbentStatus != 0);
        } else {
            DrawFade(*e);
        }
    });
}

// A sign never opens over a running event: the event's page turns own the
// decide key until it ends.
bool CheckTextIbent(Stage& stage) {
    if (stage.ibentRunning) return false;
    TextIbent* opened = nullptr;
    ForEachTask<TextIbent>(TextIbentPool, [&](TextIbent* s) {
        if (opened == nullptr && !s->active && s->CheckExamine()) opened = s;
    });
    if (opened == nullptr) return false;
    opened->active = 1;
    opened->screenGraph = MakeGraph(640, 480, FALSE);
    GetDrawScreenGraph(0, 0, 640, 480, opened->screenGraph, TRUE);
    char path[64];
    std::snprintf(path, sizeof path, "datas/ibentdata\\StageTextIbentData%1d.csv", stage.stageNo + 1);
    auto* text = new IbentTextData();
    if (opened->section == -1)
        LoadIbentText(path, *text);
    else
        LoadIbentTextSection(path, *text, opened->section);
    FreeIbentText(stage.signText);
    stage.signText = text;
    return true;
}

void StepTextIbent(Stage& stage) {
    ForEachTask<TextIbent>(TextIbentPool, [&](TextIbent* s) {
        if (!s->active) return;
        if (s->closeCount > 0) {
            if (--s->closeCount == 0) {
                DeleteGraph(s->screenGraph);
                s->screenGraph = -1;
                stage.textIbentActive = 0;
                s->active = 0;
                FreeIbentText(stage.signText);
                stage.signText = nullptr;
                return;
            }
        } else if (stage.signText != nullptr && CheckStatePad(KeyConfigTable[KeySlotDecide]) == 1) {
            SoundEffectRequest[SeTalk] = 1;
            IbentTextData& text = *stage.signText;
            if (++text.page >= text.pageCount) {
                text.page -= 1;
                s->closeCount = 5;
            }
        }
        DrawTalkWindow(stage.signText, false);
    });
}

bool PlaceIbent(float x, float y, float size, int kind, int number, int stageNumber) {
    void* slot = TakeSlot<Ibent>(IbentPool);
    if (slot == nullptr) return false;
    new (slot) Ibent(x, y, size, kind, number, stageNumber);
    return true;
}

void PlaceTextIbent(float x, float y, float size, int section) {
    if (void* slot = TakeSlot<TextIbent>(TextIbentPool)) new (slot) TextIbent(x, y, size, section);
}
