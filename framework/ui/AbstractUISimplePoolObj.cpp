/*
 * Returns an item to its pool through a weak link, so items never keep the pool alive.
 */
#include "framework/ui/AbstractUISimplePoolObj.h"

#include "framework/ui/UISimplePool.h"

namespace rkFW {

void AbstractUISimplePoolObj::Recycle() {
    if (std::shared_ptr<UISimplePool> owner = pool.lock()) {
        owner->Recycle(*this);
    } else {
        engine::Object::Destroy(&gameObject());
    }
}

}  // namespace rkFW
