/*
 * Connects the framework's dispatcher to the engine: Init() installs it as the synchronization
 * context, and Update() drains it.
 */
#include "framework/core/rkFWBase.h"

#include "framework/core/OneThreadSynchronizationContext.h"

namespace rkFW {

void rkFWBase::Init() {
    engine::SynchronizationContext::SetSynchronizationContext(&OneThreadSynchronizationContext::Instance());
}

void rkFWBase::Update() { OneThreadSynchronizationContext::Instance().Update(); }

}  // namespace rkFW
