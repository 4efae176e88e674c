#pragma once
// Mixin that keeps a list of every live instance of T, so the renderer reaches its components
// without walking the scenes each frame. The list is unordered (removal swaps in the last entry);
// readers that need creation order compare instance ids. Each engine context has its own list,
// like the scene objects on it.
#include <cstddef>
#include <cstdint>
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
    /// Changes whenever an instance is made or destroyed (in this context).
    static uint64_t listVersion() { return CurrentList().version; }

protected:
    Tracked() : list_(&CurrentList()), index_(list_->entries.size()) {
        list_->entries.push_back(this);
        ++list_->version;
    }
    ~Tracked() {
        ++list_->version;
        std::vector<Tracked*>& all = list_->entries;
        all[index_] = all.back();
        all[index_]->index_ = index_;
        all.pop_back();
    }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

private:
    struct List {
        std::vector<Tracked*> entries;
        uint64_t version = 0;
    };
    static List& CurrentList() { return EngineContext::Current().Get<List>(); }
    static std::vector<Tracked*>& Instances() { return CurrentList().entries; }

    /// The list of the context the instance was made in, which outlives it (scene objects go
    /// before their context).
    List* list_;
    size_t index_;
};

}  // namespace engine
