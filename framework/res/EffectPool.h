#pragma once
// The reusable objects of one effect: idle ones are handed out again before a new one is cloned
// from the effect's template, so the number of objects only grows to the most shown at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Prefab;
}

namespace rkFW {

class EffectObject;

class EffectPool {
public:
    /// A pool for the template at `path`, taken from the template loader now: a path the loader
    /// does not hold (logged there) gives a pool that hands out nothing.
    explicit EffectPool(std::string path);
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    /// The idle object shown last, else a new clone of the template (shown, without a parent, in
    /// the active scene); null when the pool has no template.
    EffectObject* GetEffect();
    /// Hides `obj` and makes it idle.
    void Recycle(EffectObject& obj);
    /// Forgets `obj` if it is idle (it is going away).
    void Remove(EffectObject& obj);

    const std::string& Path() const { return path; }
    /// The number of idle objects.
    size_t IdleCount() const { return listObjs.size(); }

private:
    std::vector<engine::Ref<EffectObject>> listObjs;
    std::string path;
    std::shared_ptr<engine::Prefab> prefab;
};

}  // namespace rkFW
