// Script values and the heap objects behind them. Objects are reference
// counted; cycles are broken when the machine closes (Heap::destroyAll).
#pragma once

#include "squirrel/squirrel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

enum class Type : uint8_t {
    Null,
    Integer,
    Float,
    Bool,
    String,
    Table,
    Array,
    Closure,
    NativeClosure,
    UserData,
    UserPointer,
    Class,
    Instance,
};

struct Object;
struct Heap;
struct String;
struct Table;
struct Array;
struct Closure;
struct NativeClosure;
struct UserData;
struct Class;
struct Instance;

void releaseObject(Object* o);

struct Object {
    uint32_t refs = 0;
    Type type;
    Heap* heap = nullptr;
    Object* prev = nullptr;
    Object* next = nullptr;
    // Set while a weak reference to the object exists; emptied when it dies.
    std::shared_ptr<Object*> weak;
    explicit Object(Type t) : type(t) {}
    virtual ~Object() {
        if (weak) *weak = nullptr;
    }
    // Drops every reference to other objects; used to break cycles at close.
    virtual void clearRefs() {}
};

inline bool isObjectType(Type t) { return t >= Type::String && t != Type::UserPointer; }

struct Value {
    Type type = Type::Null;
    union {
        int32_t i;
        float f;
        bool b;
        Object* o;
        void* p;
    };

    Value() : o(nullptr) {}
    Value(const Value& v) : type(v.type), o(v.o) { addRef(); }
    Value(Value&& v) noexcept : type(v.type), o(v.o) {
        v.type = Type::Null;
        v.o = nullptr;
    }
    explicit Value(Object* obj) : type(obj->type), o(obj) { ++obj->refs; }
    ~Value() { drop(); }
    Value& operator=(const Value& v) {
        if (isObjectType(v.type)) ++v.o->refs;
        drop();
        type = v.type;
        o = v.o;
        return *this;
    }
    Value& operator=(Value&& v) noexcept {
        if (this != &v) {
            drop();
            type = v.type;
            o = v.o;
            v.type = Type::Null;
            v.o = nullptr;
        }
        return *this;
    }

    static Value integer(int32_t n) {
        Value v;
        v.type = Type::Integer;
        v.i = n;
        return v;
    }
    static Value real(float x) {
        Value v;
        v.type = Type::Float;
        v.o = nullptr;
        v.f = x;
        return v;
    }
    static Value boolean(bool x) {
        Value v;
        v.type = Type::Bool;
        v.o = nullptr;
        v.b = x;
        return v;
    }
    static Value pointer(void* ptr) {
        Value v;
        v.type = Type::UserPointer;
        v.p = ptr;
        return v;
    }

    bool isNull() const { return type == Type::Null; }
    bool isNumber() const { return type == Type::Integer || type == Type::Float; }
    bool isString() const { return type == Type::String; }
    bool isTable() const { return type == Type::Table; }
    bool isArray() const { return type == Type::Array; }
    bool isClass() const { return type == Type::Class; }
    bool isInstance() const { return type == Type::Instance; }
    bool isCallable() const { return type == Type::Closure || type == Type::NativeClosure; }
    float toFloat() const { return type == Type::Integer ? float(i) : f; }

    String* str() const { return reinterpret_cast<String*>(o); }
    Table* table() const { return reinterpret_cast<Table*>(o); }
    Array* array() const { return reinterpret_cast<Array*>(o); }
    Closure* closure() const { return reinterpret_cast<Closure*>(o); }
    NativeClosure* native() const { return reinterpret_cast<NativeClosure*>(o); }
    UserData* userdata() const { return reinterpret_cast<UserData*>(o); }
    Class* cls() const { return reinterpret_cast<Class*>(o); }
    Instance* instance() const { return reinterpret_cast<Instance*>(o); }

private:
    void addRef() const {
        if (isObjectType(type)) ++o->refs;
    }
    void drop() {
        if (isObjectType(type) && --o->refs == 0) releaseObject(o);
    }
};

// Every object of one machine, in one list, so that close can free cycles.
struct Heap {
    Object head{Type::Null};
    bool closing = false;
    // Objects freed while another one is being freed wait here, so that a
    // long chain of objects is freed in a loop rather than by recursion.
    bool releasing = false;
    std::vector<Object*> pending;
    Heap() { head.prev = head.next = &head; }
    template <class T, class... A>
    T* make(A&&... a) {
        T* obj = new T(static_cast<A&&>(a)...);
        obj->heap = this;
        obj->next = head.next;
        obj->prev = &head;
        head.next->prev = obj;
        head.next = obj;
        return obj;
    }
    void unlink(Object* o) {
        o->prev->next = o->next;
        o->next->prev = o->prev;
    }
    void destroyAll();
};

struct String : Object {
    std::string s;
    uint32_t hash;
    explicit String(std::string_view text);
    std::string_view view() const { return s; }
};

uint32_t hashBytes(std::string_view s);
bool keysEqual(const Value& a, const Value& b);
uint32_t hashKey(const Value& k);

// Slots kept in insertion order, found through an open-addressed index.
struct HashMap {
    struct Node {
        Value key;
        Value val;
    };
    std::vector<Node> nodes;  // erased nodes have a null key
    std::vector<int32_t> index;
    uint32_t live = 0;

    Value* find(const Value& key);
    const Value* find(const Value& key) const;
    void set(const Value& key, const Value& val);
    bool remove(const Value& key, Value* removed);
    void clear();
    // Next live node at or after pos; -1 at the end.
    int nextLive(int pos) const;

private:
    int findNode(const Value& key) const;
    void rebuild(bool compact);
};

struct Table : Object {
    HashMap map;
    Value delegate;
    Table() : Object(Type::Table) {}
    void clearRefs() override {
        map.clear();
        delegate = Value();
    }
};

struct Array : Object {
    std::vector<Value> items;
    Array() : Object(Type::Array) {}
    void clearRefs() override { items.clear(); }
};

// The `this` a function is bound to. Objects are held weakly: a bound
// environment that nothing else keeps alive is gone, and `this` is null.
struct BoundEnv {
    Value plain;  // a value that is not an object
    std::shared_ptr<Object*> weak;
    bool isSet() const { return weak || !plain.isNull(); }
    Value get() const {
        if (!weak) return plain;
        return *weak ? Value(*weak) : Value();
    }
    void bind(const Value& v) {
        if (!isObjectType(v.type)) {
            plain = v;
            return;
        }
        if (!v.o->weak) v.o->weak = std::make_shared<Object*>(v.o);
        weak = v.o->weak;
    }
    void clear() {
        plain = Value();
        weak.reset();
    }
};

struct FuncProto;
struct Script;

struct Closure : Object {
    const FuncProto* proto;
    std::shared_ptr<const Script> script;
    std::vector<Value> outers;
    std::vector<Value> defaults;
    BoundEnv env;
    Closure(const FuncProto* p, std::shared_ptr<const Script> s) : Object(Type::Closure), proto(p), script(std::move(s)) {}
    void clearRefs() override {
        outers.clear();
        defaults.clear();
        env.clear();
        script.reset();
    }
};

struct NativeClosure : Object {
    SQFUNCTION fn;
    std::vector<Value> outers;
    std::string name;
    int paramsCheck = 0;  // > 0 exact count with `this`, < 0 at least -n
    int selfKind = -1;    // built-in method: the default delegate `this` must belong to
    BoundEnv env;
    explicit NativeClosure(SQFUNCTION f) : Object(Type::NativeClosure), fn(f) {}
    void clearRefs() override {
        outers.clear();
        env.clear();
    }
};

struct UserData : Object {
    std::unique_ptr<std::max_align_t[]> mem;
    size_t size;
    void* typetag = nullptr;
    SQRELEASEHOOK hook = nullptr;
    Value delegate;
    explicit UserData(size_t n);
    ~UserData() override;
    void clearRefs() override { delegate = Value(); }
};

struct Class : Object {
    Value base;
    HashMap methods;  // methods and static members
    HashMap fields;   // instance members with their initial values
    Value attributes;
    HashMap memberAttributes;
    bool locked = false;  // an instance exists: members are fixed
    Class() : Object(Type::Class) {}
    void clearRefs() override {
        base = Value();
        methods.clear();
        fields.clear();
        attributes = Value();
        memberAttributes.clear();
    }
};

struct Instance : Object {
    Value cls;
    HashMap fields;
    Instance() : Object(Type::Instance) {}
    Class* klass() const { return cls.cls(); }
    void clearRefs() override {
        cls = Value();
        fields.clear();
    }
};

}  // namespace sq
