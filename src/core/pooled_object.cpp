#include "core/pooled_object.h"

#include "core/pooling_system.h"

namespace tt {

PoolingSystem* PooledObject::Owner() const { return owner.Get(); }

void PooledObject::OnDestroy() {
    if (PoolingSystem* system = owner.Get()) system->OnInstanceDestroyed(*this);
    owner.Reset();
}

}  // namespace tt
