#include "squirrel/SqObjects.h"

#include <cstring>

namespace sq {

void releaseObject(Object* o) {
    Heap* heap = o->heap;
    // While the heap closes, objects are freed in one sweep instead.
    if (heap->closing) return;
    if (o->weak) *o->weak = nullptr;
    if (heap->releasing) {
        heap->pending.push_back(o);
        return;
    }
    heap->releasing = true;
    heap->unlink(o);
    delete o;
    while (!heap->pending.empty()) {
        Object* next = heap->pending.back();
        heap->pending.pop_back();
        heap->unlink(next);
        delete next;
    }
    heap->releasing = false;
}

void Heap::destroyAll() {
    closing = true;
    for (Object* o = head.next; o != &head; o = o->next) o->clearRefs();
    Object* o = head.next;
    while (o != &head) {
        Object* next = o->next;
        delete o;
        o = next;
    }
    head.prev = head.next = &head;
    closing = false;
}

uint32_t hashBytes(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

String::String(std::string_view text) : Object(Type::String), s(text), hash(hashBytes(text)) {}

UserData::UserData(size_t n)
    : Object(Type::UserData), mem(new std::max_align_t[(n + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t) + 1]()),
      size(n) {}

UserData::~UserData() {
    if (hook) hook(mem.get(), SQInteger(size));
}

bool keysEqual(const Value& a, const Value& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case Type::Null: return true;
    case Type::Integer: return a.i == b.i;
    case Type::Float: return std::memcmp(&a.f, &b.f, sizeof(float)) == 0;
    case Type::Bool: return a.b == b.b;
    case Type::String: return a.o == b.o || (a.str()->hash == b.str()->hash && a.str()->s == b.str()->s);
    case Type::UserPointer: return a.p == b.p;
    default: return a.o == b.o;
    }
}

uint32_t hashKey(const Value& k) {
    switch (k.type) {
    case Type::Integer: return uint32_t(k.i) * 2654435761u;
    case Type::Float: {
        uint32_t bits;
        std::memcpy(&bits, &k.f, sizeof bits);
        return bits * 2654435761u;
    }
    case Type::Bool: return k.b ? 1u : 2u;
    case Type::String: return k.str()->hash;
    case Type::Null: return 0;
    default: {
        auto bits = reinterpret_cast<uintptr_t>(k.p);
        return uint32_t(bits >> 4) * 2654435761u;
    }
    }
}

int HashMap::findNode(const Value& key) const {
    if (index.empty()) return -1;
    uint32_t mask = uint32_t(index.size() - 1);
    for (uint32_t pos = hashKey(key) & mask;; pos = (pos + 1) & mask) {
        int32_t n = index[pos];
        if (n == -1) return -1;
        if (n >= 0 && keysEqual(nodes[size_t(n)].key, key)) return n;
    }
}

Value* HashMap::find(const Value& key) {
    int n = findNode(key);
    return n < 0 ? nullptr : &nodes[size_t(n)].val;
}

const Value* HashMap::find(const Value& key) const {
    int n = findNode(key);
    return n < 0 ? nullptr : &nodes[size_t(n)].val;
}

void HashMap::rebuild(bool compact) {
    if (compact) {
        std::vector<Node> kept;
        kept.reserve(live + 1);
        for (auto& node : nodes)
            if (!node.key.isNull()) kept.push_back(std::move(node));
        nodes = std::move(kept);
    }
    size_t want = 8;
    while (want < (nodes.size() + 1) * 2) want *= 2;
    index.assign(want, -1);
    uint32_t mask = uint32_t(want - 1);
    for (size_t n = 0; n < nodes.size(); ++n) {
        if (nodes[n].key.isNull()) continue;
        uint32_t pos = hashKey(nodes[n].key) & mask;
        while (index[pos] != -1) pos = (pos + 1) & mask;
        index[pos] = int32_t(n);
    }
}

void HashMap::set(const Value& key, const Value& val) {
    int n = findNode(key);
    if (n >= 0) {
        nodes[size_t(n)].val = val;
        return;
    }
    if ((nodes.size() + 1) * 2 > index.size()) rebuild(nodes.size() > size_t(live) * 2);
    uint32_t mask = uint32_t(index.size() - 1);
    uint32_t pos = hashKey(key) & mask;
    while (index[pos] >= 0) pos = (pos + 1) & mask;
    index[pos] = int32_t(nodes.size());
    nodes.push_back(Node{key, val});
    ++live;
}

bool HashMap::remove(const Value& key, Value* removed) {
    if (index.empty()) return false;
    uint32_t mask = uint32_t(index.size() - 1);
    for (uint32_t pos = hashKey(key) & mask;; pos = (pos + 1) & mask) {
        int32_t n = index[pos];
        if (n == -1) return false;
        if (n >= 0 && keysEqual(nodes[size_t(n)].key, key)) {
            index[pos] = -2;
            Node& node = nodes[size_t(n)];
            if (removed) *removed = node.val;
            Value oldKey = std::move(node.key);
            Value oldVal = std::move(node.val);
            node.key = Value();
            node.val = Value();
            --live;
            return true;
        }
    }
}

void HashMap::clear() {
    // Moved out first: releasing a value may run code that looks at this map.
    std::vector<Node> old = std::move(nodes);
    nodes.clear();
    index.clear();
    live = 0;
}

int HashMap::nextLive(int pos) const {
    if (pos < 0) pos = 0;
    for (size_t n = size_t(pos); n < nodes.size(); ++n)
        if (!nodes[n].key.isNull()) return int(n);
    return -1;
}

}  // namespace sq
