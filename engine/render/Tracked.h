#pragma once
// Mixin that keeps a list of every live instance of T, so the renderer reaches its components
// without walking the scenes each frame. The list is unordered (removal swaps in the last entry);
// readers that need creation order compare instance ids. Each engine context has its own list,
// like the scene objects on it.
#include <cstddef>
#include <vector>

#include "engine/core/EngineContext.h"

namespace engine {

template <class T>
class Tracked {
public:
    /// Calls `visit(T&)` for every live instance, in no particular order. `visit` must not create
    /// or destroy instances of T.
    template <class F>
    static void ForEach(F&& visit) {
        for (Tracked* entry : Instances()) visit(static_cast<T&>(*entry));
    }
    static size_t Count() { return Instances().size(); }

protected:
    Tracked() : list_(&Instances()), index_(list_->size()) { list_->push_back(this); }
    ~Tracked() {
        std::vector<Tracked*>& all = *list_;
        all[index_] = all.back();
        all[index_]->index_ = index_;
        all.pop_back();
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    struct List {
        std::vector<Tracked*> entries;
    };
    static std::vector<Tracked*>& Instances() { return EngineContext::Current().Get<List>().entries; }

    /// The list of the context the instance was made in, which outlives it (scene objects go
    /// before their context).
    std::vector<Tracked*>* list_;
    size_t index_;
};

}  // namespace engine
