// ISaveableInteractable: a station that keeps its own small record from one
// run to the next. ID is its authored station id (unique across all levels);
// GetSerializedData is the JSON text of its current record. A station stored
// often (on every hand-over) overrides the Write variants to fill the strings
// it is given, so storing reuses their buffers instead of making new ones.
// Once it has applied a saved record, the save service has it clamp what it
// read to its valid range (ClampToValidRange), so a record edited or damaged
// outside the game never lets a station hold more than it can.
#pragma once
#include <string>

namespace tt {

class ISaveableInteractable {
public:
    virtual ~ISaveableInteractable() = default;
    virtual std::string ID() const = 0;
    virtual std::string GetSerializedData() const = 0;
    // Brings every count read from the saved record back into the station's
    // valid range and says what was out of it ("100000 items, room for 12"),
    // or nothing when all was valid. Stations that hold stock inherit the
    // container's; a kind with counts of its own overrides this.
    virtual std::string ClampToValidRange() { return {}; }
    virtual void WriteID(std::string& out) const { out = ID(); }
    virtual void WriteSerializedData(std::string& out) const { out = GetSerializedData(); }
};

}  // namespace tt
