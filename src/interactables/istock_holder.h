// IStockHolder: what the interaction manager's stock queries ask of a
// Container-kind station (who may take from it, how much it holds, whether
// it is full). Implemented by the product containers; read from any phase.
#pragma once
#include "core/character_types.h"

namespace tt {

class IStockHolder {
public:
    virtual ~IStockHolder() = default;
    virtual bool HasGetter(CharacterType type) const = 0;
    virtual int OwnedItemAmount() const = 0;
    virtual bool IsFull() = 0;
};

}  // namespace tt
