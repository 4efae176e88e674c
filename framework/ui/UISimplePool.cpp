/*
 * Uses `new` directly because std::make_shared cannot reach the private constructor.
 */
#include "framework/ui/UISimplePool.h"

namespace rkFW {

std::shared_ptr<UISimplePool> UISimplePool::Create(engine::GameObject& prefab, engine::Transform& parent) {
    return std::shared_ptr<UISimplePool>(new UISimplePool(prefab, parent));
}

}  // namespace rkFW
