// DataService: holds the one live saved game (GameData) for the whole
// process and writes it to the device's key-value store under "DataSave" -
// when the application loses focus or quits, when the tutorial's chain ends
// and on the autosaves (core/autosave.h), and only once the write gate (the
// tutorial manager: "drop supply" step done) allows it. Set up on
// first use; main thread only. Subsystems change the live record in place.
#pragma once
#include <optional>
#include <string>

#include "core/data_provider_type.h"
#include "core/game_data.h"
#include "engine/event.h"
#include "engine/function.h"

namespace tt {

namespace detail {
template <class Map>
struct DataSlot;
}

class IDataProvider {
public:
    virtual ~IDataProvider() = default;
    virtual GameData LoadData() = 0;
    // False when the device refused the write.
    virtual bool SyncData(const GameData& data, bool isForced) = 0;
};

// The key-value-store provider. An unreadable document is kept aside under
// "DataSave.unreadable" (the newest wins) and a fresh game starts.
class PlayerPrefDataProvider : public IDataProvider {
public:
    static constexpr const char* KEY = "DataSave";
    static constexpr const char* UNREADABLE_KEY = "DataSave.unreadable";
    GameData LoadData() override;
    bool SyncData(const GameData& data, bool /*isForced*/) override { return SaveData(data); }
    bool SaveData(const GameData& data);

private:
    std::string text;         // the document, its buffer kept from save to save
    RecordTextCache records;  // the station records as last written
};

class DataProviders {
public:
    static IDataProvider* Get(DataProviderType type);
};

class DataService {
public:
    static constexpr int SaveStartTutorial = 4;  // DropSourceTutorial

    static bool IsReady();
    static GameData& GetData();
    // The dictionary selected by type, or null when the record holds none of
    // that type (TUTORIAL and unknown types also log an error).
    template <class Map>
    static std::optional<Map>* GetData(DataType type);
    template <class Map>
    static void SetData(DataType type, std::optional<Map> value);
    // The live dictionary of this map type; a record that holds none (a save
    // that said null) gets an empty one first. What subsystems change in place.
    template <class Map>
    static Map& Dictionary();

    // Raised on focus loss and quit just before the record is written, so
    // stations can refresh their records first.
    static Event<>& BeforeWrite();
    // Raised after each write of the record to the device (the headless
    // autoplay prints what was kept, so a crash test can tell the save's age).
    static Event<>& Written();
    // Raised just before each write reaches the device, the record final: a
    // process killed between this and Written may have left either state.
    static Event<>& Writing();
    // Raised each time the device refused to store the record (a browser's
    // storage full or disabled): the last good save stays as it was and play
    // goes on; the HUD says so. Logged once until a write succeeds again.
    static Event<>& WriteRefused();
    static bool LastWriteRefused();
    // Who decides whether writing is allowed yet (the tutorial manager sets
    // it while it lives). Without a gate nothing is written.
    static void SetWriteGate(Object* owner, Func<bool()> gate);
    static void ClearWriteGate(Object* owner);

    // Forget everything (tests; a new World re-subscribes on its own).
    static void ResetForTests();
    // The write the application events trigger; public for the front ends' last-chance save.
    static void Save();
    // BeforeWrite, then Save: every record refreshed from the live stations and
    // written if the gate allows. Focus loss, quit, the tutorial's end and the autosaves.
    static void WriteNow();
    static bool IsSuspicious();

private:
    static void EnsureStarted();
    static void LogSuspiciousWrite(DataType type, const std::string& newJson);
};

}  // namespace tt

#include "core/data_service_impl.h"
