// Handles of one kind: positive, never reused, not even after Clear.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class HandleTable {
public:
    int Add(T value) {
        slots_.emplace_back(std::move(value));
        return first_ + static_cast<int>(slots_.size()) - 1;
    }
    T* Get(int handle) {
        if (handle < first_ || handle - first_ >= static_cast<int>(slots_.size())) return nullptr;
        auto& slot = slots_[handle - first_];
        return slot ? &*slot : nullptr;
    }
    void Remove(int handle) {
        if (Get(handle)) slots_[handle - first_].reset();
    }
    void Clear() {
        first_ += static_cast<int>(slots_.size());
        slots_.clear();
    }
    template <class F>
    void ForEach(F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) f(first_ + static_cast<int>(i), *slots_[i]);
    }

private:
    int first_ = 1;
    std::vector<std::optional<T>> slots_;
};

}  // namespace platform
