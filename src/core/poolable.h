// IPoolable: optional hooks for a component on a pooled object. PoolingSystem
// calls them on every component of the pooled root object that implements
// this (the root must have had one when the instance was made): Init once
// when the instance is made, Compose each time the object is taken (after it
// is active under its new parent), Despose each time it is returned (before
// it is parked). Called from whatever phase takes or returns.
#pragma once

namespace tt {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void Init() = 0;
    virtual void Compose() = 0;
    virtual void Despose() = 0;
};

}  // namespace tt
