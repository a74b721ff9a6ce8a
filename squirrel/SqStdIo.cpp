// Script files. A file is compiled once per machine and kept while its size,
// time and contents stay the same: the closure pushed each time is new, so the
// top level still runs afresh on every call.
#include "squirrel/sqstdio.h"

#include "squirrel/SqCompiler.h"
#include "squirrel/SqVM.h"

#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

using namespace sq;

namespace {

uint64_t hashContents(const std::string& s) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

enum class Read { Ok, Failed, TooLarge };

Read readFile(const char* path, std::string& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return Read::Failed;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        if (out.size() > kMaxStringLength) break;
    }
    const Read result = std::ferror(f) ? Read::Failed : out.size() > kMaxStringLength ? Read::TooLarge : Read::Ok;
    std::fclose(f);
    return result;
}

}  // namespace

SQRESULT sqstd_loadfile(HSQUIRRELVM v, const SQChar* filename, SQBool printerror) {
    std::string path = filename ? filename : "";
    struct stat st;
    std::string text;
    const Read read = stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ? Read::Failed
                      : uint64_t(st.st_size) > kMaxStringLength        ? Read::TooLarge
                                                                       : readFile(path.c_str(), text);
    if (read != Read::Ok) {
        v->cache.erase(path);
        return sq_throwerror(v, ((read == Read::TooLarge ? "the file is too large " : "cannot open the file ") + path).c_str());
    }
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFA && static_cast<unsigned char>(text[1]) == 0xFA) {
        reportCompileError(*v, "compiled scripts are not supported", path, 1, 1, printerror != 0);
        return SQ_ERROR;
    }
    int64_t mtime = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    uint64_t hash = hashContents(text);
    std::shared_ptr<const Script> script;
    auto it = v->cache.find(path);
    if (it != v->cache.end() && it->second.size == int64_t(st.st_size) && it->second.mtime == mtime &&
        it->second.hash == hash) {
        script = it->second.script;
    } else {
        std::string_view src = text;
        if (src.size() >= 3 && src.substr(0, 3) == "\xEF\xBB\xBF") src.remove_prefix(3);
        try {
            script = compileScript(*v, src, path);
        } catch (const CompileError& e) {
            v->cache.erase(path);
            reportCompileError(*v, e.message, path, e.line, e.col, printerror != 0);
            return SQ_ERROR;
        } catch (const ScriptError& e) {
            v->cache.erase(path);
            v->lastError = e.value;
            return SQ_ERROR;
        } catch (const std::exception& e) {
            v->cache.erase(path);
            return sq_throwerror(v, e.what());
        }
        v->cache[path] = CachedScript{int64_t(st.st_size), mtime, hash, script};
    }
    if (v->top >= v->cap) return sq_throwerror(v, "stack overflow");
    v->stack[size_t(v->top++)] = Value(v->heap.make<Closure>(script->main, script));
    return SQ_OK;
}

SQRESULT sqstd_dofile(HSQUIRRELVM v, const SQChar* filename, SQBool retval, SQBool printerror) {
    if (sq_gettop(v) < 1) return sq_throwerror(v, "dofile needs `this` on the stack");
    if (SQ_FAILED(sqstd_loadfile(v, filename, printerror))) return SQ_ERROR;
    sq_push(v, -2);
    SQRESULT r = sq_call(v, 1, retval, SQTrue);
    if (SQ_SUCCEEDED(r)) {
        if (retval) sq_remove(v, -2);  // the closure, below the result
        else sq_pop(v, 1);
        return SQ_OK;
    }
    sq_pop(v, 1);
    return SQ_ERROR;
}
