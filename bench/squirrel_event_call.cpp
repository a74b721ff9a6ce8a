// One event frame's script work: load a 1000-line script file, run its top
// level with the root table as `this`, then look up "Ibent" and call it with
// two integers, as the event code does every frame.
#include "squirrel/sqstdaux.h"
#include "squirrel/sqstdio.h"
#include "squirrel/squirrel.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

float g_camera = 0;

SQInteger noOp(HSQUIRRELVM v) {
    SQInteger top = sq_gettop(v);
    for (SQInteger i = 2; i < top; ++i) {
        SQFloat f = 0;
        sq_getfloat(v, i, &f);
        g_camera += f;
    }
    return 0;
}

SQInteger getZero(HSQUIRRELVM v) {
    sq_pushinteger(v, 0);
    return 1;
}

const char* const kBound[] = {"ScorePlus", "BossMuki", "BossMoveRun", "BossMoveSet", "BossSet", "MyShipMuki",
                              "MyShipMoveRun", "MyShipMoveSet", "MyShipSet", "SetIbentNumber", "SetIbentStatus",
                              "SetHyoujiStatus", "SetIbentFlag", "WindowMoveSet", "WindowMoverun", "WindowSet",
                              "SetTranceCnt", "PlusTranceCnt", "IbentObjectDelete", "IbentObjectrun",
                              "SelectIbentObject", "IbentObjectSet", "IbentObjectMuki", "SetIbentObject",
                              "BossZeroSet", "MyShipZeroSet", "WindowZeroSet", "IbentObjectDeleteAll",
                              "MyShipAlpha"};
const char* const kGetters[] = {"GetIbentNumber", "GetIbentStatus", "GetHyoujiStatus", "GetIbentFlag",
                                "GetTranceCnt"};

// An event script of exactly 1000 lines: helpers, tables and one long Ibent.
std::string makeScript() {
    std::ostringstream s;
    int lines = 0;
    auto line = [&](const std::string& text) {
        s << text << "\r\n";
        ++lines;
    };
    line("// event script used by the benchmark");
    line("local speed = 2.5;");
    line("poses <- [0, 1, 2, 3, 2, 1];");
    line("steps <- { walk = 4, run = 8, stop = 0 };");
    line("function Ibent_Start() { SetIbentStatus(true); SetHyoujiStatus(true); SetIbentNumber(0); }");
    line("function Ibent_End() { IbentObjectDeleteAll(); MyShipAlpha(false); }");
    for (int h = 0; h < 60; ++h) {
        std::string n = std::to_string(h);
        line("function Helper" + n + "(x, y) {");
        line("  local a = x * " + n + " + y;");
        line("  if (a > 100) {");
        line("    BossSet(0, a % 7, y / 3);");
        line("  } else if (a < -100) {");
        line("    WindowSet(a * 0.5, y * 0.25);");
        line("  } else {");
        line("    MyShipMuki(0, poses[a & 3]);");
        line("  }");
        line("  return a;");
        line("}");
    }
    line("function Ibent(frame, page) {");
    line("  local total = 0;");
    line("  switch (page) {");
    int pages = 0;
    while (lines < 1000 - 12) {
        std::string p = std::to_string(pages++);
        line("  case " + p + ":");
        line("    if (frame == -1) { WindowMoveSet(" + p + ".5, -2.0, 30); SetIbentObject(100.0, 200.0, 1, 2, -1); }");
        line("    total += Helper" + std::to_string(pages % 60) + "(frame, " + p + ");");
        line("    if (frame > 30) { SetIbentStatus(true); } else { WindowMoverun(); IbentObjectrun(); }");
        line("    break;");
    }
    line("  default:");
    line("    break;");
    line("  }");
    line("  for (local i = 0; i < 8; i++) total += Helper" + std::to_string(7) + "(i, frame);");
    line("  foreach (k, v in steps) total += v;");
    line("  return total;");
    line("}");
    while (lines < 1000) line("");
    return s.str();
}

struct EventMachine {
    HSQUIRRELVM v;
    std::string path;

    EventMachine() {
        path = "/tmp/bench_squirrel_event_" + std::to_string(getpid()) + ".nut";
        std::ofstream(path, std::ios::binary) << makeScript();
        v = sq_open(1024);
        sqstd_seterrorhandlers(v);
        for (const char* name : kBound) bind(name, noOp);
        for (const char* name : kGetters) bind(name, getZero);
    }
    ~EventMachine() {
        sq_close(v);
        std::remove(path.c_str());
    }
    void bind(const char* name, SQFUNCTION fn) {
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        *static_cast<void**>(sq_newuserdata(v, sizeof(void*))) = nullptr;
        sq_newclosure(v, fn, 1);
        sq_createslot(v, -3);
        sq_pop(v, 1);
    }
    bool frame(SQInteger frameNo, SQInteger page) {
        SQInteger top = sq_gettop(v);
        bool ok = SQ_SUCCEEDED(sqstd_loadfile(v, path.c_str(), SQTrue));
        if (ok) {
            sq_pushroottable(v);
            ok = SQ_SUCCEEDED(sq_call(v, 1, SQFalse, SQTrue));
        }
        sq_settop(v, top);
        sq_pushroottable(v);
        sq_pushstring(v, "Ibent", -1);
        if (ok && SQ_SUCCEEDED(sq_get(v, -2))) {
            sq_pushroottable(v);
            sq_pushinteger(v, frameNo);
            sq_pushinteger(v, page);
            ok = SQ_SUCCEEDED(sq_call(v, 3, SQTrue, SQTrue));
            SQInteger r = 0;
            if (ok) sq_getinteger(v, -1, &r);
            benchmark::DoNotOptimize(r);
        }
        sq_settop(v, top);
        return ok;
    }
};

void BM_EventFrame(benchmark::State& state) {
    EventMachine m;
    SQInteger frameNo = -1;
    for (auto _ : state) {
        if (!m.frame(frameNo++ % 60, 7)) {
            state.SkipWithError("script failed");
            break;
        }
    }
}
BENCHMARK(BM_EventFrame)->Unit(benchmark::kMicrosecond);

// The same 1000 lines compiled from scratch, for comparison with the cached load.
void BM_CompileOnly(benchmark::State& state) {
    std::string src = makeScript();
    HSQUIRRELVM v = sq_open(1024);
    for (auto _ : state) {
        if (SQ_FAILED(sq_compilebuffer(v, src.data(), SQInteger(src.size()), "bench", SQFalse))) {
            state.SkipWithError("compile failed");
            break;
        }
        sq_settop(v, 0);
    }
    sq_close(v);
}
BENCHMARK(BM_CompileOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
