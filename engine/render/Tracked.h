#pragma once
// Mixin that keeps a list of every live instance of T, so the renderer reaches its components
// without walking the scenes each frame. The list is unordered (removal swaps in the last entry);
// readers that need creation order compare instance ids.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Tracked {
public:
    /// Calls `visit(T&)` for every live instance, in no particular order. `visit` must not create
    /// or destroy instances of T.
    template <class F>
    static void ForEach(F&& visit) {
        for (Tracked* entry : all_) visit(static_cast<T&>(*entry));
    }
    static size_t Count() { return all_.size(); }

protected:
    Tracked() : index_(all_.size()) { all_.push_back(this); }
    ~Tracked() {
        all_[index_] = all_.back();
        all_[index_]->index_ = index_;
        all_.pop_back();
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    size_t index_;
    static inline std::vector<Tracked*> all_;
};

}  // namespace engine
