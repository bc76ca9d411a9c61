// ISaveableInteractable: a station that keeps its own small record from one
// run to the next. ID is its authored station id (unique across all levels);
// GetSerializedData is the JSON text of its current record.
#pragma once
#include <string>

namespace tt {

class ISaveableInteractable {
public:
    virtual ~ISaveableInteractable() = default;
    virtual std::string ID() const = 0;
    virtual std::string GetSerializedData() const = 0;
};

}  // namespace tt
