#pragma once
// Pools of short-lived visual effects by template path: an effect is taken from its path's pool,
// shown at a position for some seconds, and returns to the pool by itself.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "framework/core/Singleton.h"

namespace rkFW {

class EffectObject;
class EffectPool;

class EffectPoolManager : public Singleton<EffectPoolManager> {
public:
    EffectPoolManager();
    ~EffectPoolManager() override;

    /// Makes the pool of `effectPath` (a template path of the template loader) unless one exists.
    void CreatePool(const std::string& effectPath);
    /// An effect object from the path's pool, to place and Show; null without a pool (or when the
    /// pool has no template).
    EffectObject* GetEffect(const std::string& effectPath);
    /// Shows an effect of the path's pool at the world position `pos` for `seconds`; nothing
    /// without a pool.
    void ShowEffect(const std::string& effectPath, engine::Vector3 pos, float seconds);
    /// The path's pool, or null.
    EffectPool* FindPool(const std::string& effectPath) const;

private:
    std::map<std::string, std::unique_ptr<EffectPool>> dictPool;
};

}  // namespace rkFW
