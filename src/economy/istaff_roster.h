// IStaffRoster: the live workers of the store, as the upgrade queries need
// them (who they are, whether they are extra workers hired for a while). The
// staff service implements it and hands it to UpgradeManager::SetStaffRoster;
// until then the roster is empty. Read from any phase on the main thread.
#pragma once

namespace tt {

class ICharacterController;

class IStaffRoster {
public:
    virtual ~IStaffRoster() = default;
    virtual int WorkerCount() const = 0;
    // Null for a worker whose controller is gone.
    virtual ICharacterController* WorkerAt(int index) const = 0;
    virtual bool IsExtraWorker(int index) const = 0;
};

}  // namespace tt
