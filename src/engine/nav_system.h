// NavSystem: the walkable grid and path queries. Placeholder until navigation lands.
#pragma once

namespace tt {

class NavSystem {
public:
    void SyncDirty() {}
};

}  // namespace tt
