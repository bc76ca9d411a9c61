// ISaveableInteractable: a station that keeps its own small record from one
// run to the next. ID is its authored station id (unique across all levels);
// GetSerializedData is the JSON text of its current record. A station stored
// often (on every hand-over) overrides the Write variants to fill the strings
// it is given, so storing reuses their buffers instead of making new ones.
#pragma once
#include <string>

namespace tt {

class ISaveableInteractable {
public:
    virtual ~ISaveableInteractable() = default;
    virtual std::string ID() const = 0;
    virtual std::string GetSerializedData() const = 0;
    virtual void WriteID(std::string& out) const { out = ID(); }
    virtual void WriteSerializedData(std::string& out) const { out = GetSerializedData(); }
};

}  // namespace tt
