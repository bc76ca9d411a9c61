/*
 * Keeps the live saved game in one process-wide state, loads it through a provider on first access
 * and writes it back once a gate allows. EnsureStarted does the loading and also hooks the
 * application events of each new World. A write runs from WriteNow, which lets listeners refresh
 * the record, to Save, which asks the gate, raises writing, calls the provider and ends in either
 * written or writeRefused. The detail functions at the end give the templated accessors their type
 * check and log text.
 */
#include "core/data_service.h"

#include "engine/app_events.h"
#include "engine/json.h"
#include "engine/key_value_store.h"
#include "engine/world.h"

namespace tt {

namespace {
struct DataState {
    bool started = false;
    bool ready = false;
    bool suspicious = false;
    IDataProvider* provider = nullptr;
    GameData data;
    // Id of the World whose events are hooked; 0 means none yet.
    std::uint64_t subscribedWorld = 0;
    Ref<Object> gateOwner;
    Func<bool()> gate;
    Event<> beforeWrite;
    Event<> written;
    Event<> writeRefused;
    Event<> writing;
    bool refused = false;  // the last write was refused (logged once per streak)
};
DataState& S() {
    static DataState s;
    return s;
}

// Subscribes to the application events of the current World, once per World.
void SubscribeToApp() {
    World* w = World::CurrentOrNull();
    // The handlers belong to one World's App, so a new World needs its own pair. Comparing ids
    // prevents a second pair on the same World, which would write twice per focus loss.
    if (!w || S().subscribedWorld == w->Id()) return;
    S().subscribedWorld = w->Id();
    w->App().OnApplicationFocus.Subscribe([](bool focused) {
        if (!focused) DataService::WriteNow();
    });
    w->App().OnApplicationQuit.Subscribe([] { DataService::WriteNow(); });
}
}  // namespace

GameData PlayerPrefDataProvider::LoadData() {
    KeyValueStore& store = KeyValueStore::Current();
    if (!store.HasKey(KEY)) return GameData{};
    std::string text = store.GetString(KEY);
    GameData data;
    std::string error;
    if (GameDataSerializer::Read(text, data, error)) return data;
    // Copied aside before the fresh game starts, because the next save replaces the text under
    // KEY.
    store.SetString(UNREADABLE_KEY, text);
    store.Flush();
    Log::Error(
        "DataManager: the saved game could not be read ({}); it was kept aside as \"{}\" and a fresh game "
        "starts",
        error, UNREADABLE_KEY);
    return GameData{};
}

bool PlayerPrefDataProvider::SaveData(const GameData& data) {
    KeyValueStore& store = KeyValueStore::Current();
    GameDataSerializer::WriteInto(text, data, records);
    store.SetString(KEY, text);
    return store.Flush();
}

IDataProvider* DataProviders::Get(DataProviderType type) {
    static PlayerPrefDataProvider playerPref;
    switch (type) {
        case DataProviderType::PlayerPref:
            return &playerPref;
    }
    return nullptr;
}

void DataService::EnsureStarted() {
    DataState& s = S();
    // Comes before the started check, so a later World is hooked even though the record is loaded
    // only once.
    SubscribeToApp();
    if (s.started) return;
    // Set before loading: a call that re-enters during LoadData returns here with ready still
    // false instead of loading again.
    s.started = true;
    s.suspicious = false;
    s.data = GameData{};
    s.provider = DataProviders::Get(DataProviderType::PlayerPref);
    s.data = s.provider->LoadData();
    s.ready = true;
}

bool DataService::IsReady() {
    EnsureStarted();
    return S().ready;
}

bool DataService::IsSuspicious() {
    return S().suspicious;
}

GameData& DataService::GetData() {
    EnsureStarted();
    if (!S().ready) detail::NoteEarlyAccess("GetData");
    return S().data;
}

Event<>& DataService::BeforeWrite() {
    EnsureStarted();
    return S().beforeWrite;
}

Event<>& DataService::Written() {
    EnsureStarted();
    return S().written;
}

void DataService::SetWriteGate(Object* owner, Func<bool()> gate) {
    EnsureStarted();
    S().gateOwner = owner;
    S().gate = std::move(gate);
}

void DataService::ClearWriteGate(Object* owner) {
    // A gate is removed by its own owner, or by anyone once that owner is gone. An old owner
    // clearing late therefore leaves a living successor's gate in place.
    if (S().gateOwner.Get() == owner || !S().gateOwner) {
        S().gateOwner.Reset();
        S().gate.Reset();
    }
}

void DataService::Save() {
    DataState& s = S();
    if (!s.started || !s.provider) return;
    // The order matters: the owner is tested before the gate is called, so a gate never runs after
    // its owner has gone.
    if (!s.gate || !s.gateOwner || !s.gate()) return;
    s.writing.Invoke();
    if (!s.provider->SyncData(s.data, true)) {
        // Three refusals in a row log once but raise writeRefused three times; a successful write
        // clears the flag, so the next refusal logs again.
        if (!s.refused)
            Log::Error(
                "DataManager: the saved game could not be written to the device; the last good save is "
                "kept and play goes on");
        s.refused = true;
        s.writeRefused.Invoke();
        return;
    }
    s.refused = false;
    s.written.Invoke();
}

Event<>& DataService::Writing() {
    EnsureStarted();
    return S().writing;
}

Event<>& DataService::WriteRefused() {
    EnsureStarted();
    return S().writeRefused;
}

bool DataService::LastWriteRefused() {
    return S().refused;
}

void DataService::WriteNow() {
    // Raised even if the gate then blocks the write, so listeners must not take it as proof of a
    // save.
    S().beforeWrite.Invoke();
    Save();
}

void DataService::ResetForTests() {
    DataState& s = S();
    s.started = s.ready = s.suspicious = s.refused = false;
    s.writeRefused.Clear();
    s.writing.Clear();
    s.provider = nullptr;
    s.data = GameData{};
    s.subscribedWorld = 0;
    s.gateOwner.Reset();
    s.gate.Reset();
    s.beforeWrite.Clear();
    s.written.Clear();
}

void DataService::LogSuspiciousWrite(DataType type, const std::string& newJson) {
    Log::Error("DataManager: SetData,  Writing suspicious data DataName; OldData: {}, NewData{}",
               detail::DictionaryJson(S().data, type), newJson);
}

namespace detail {

bool IsDictionaryType(DataType type) {
    int v = static_cast<int>(type);
    return v >= 0 && v <= 8 && type != DataType::TUTORIAL;
}

std::string DataTypeLabel(DataType type) {
    const char* name = EnumName(type);
    return *name ? std::string(name) : std::to_string(static_cast<int>(type));
}

std::string DictionaryJson(const GameData& d, DataType type) {
    Json doc;
    std::string error;
    if (!ParseJson(GameDataSerializer::Write(d), doc, error)) return "null";
    const char* key = type == DataType::INTERACTABLE ? "Interactions" : nullptr;
    // Indexed by the DataType number: 1 gives "Currency", while 6 (TUTORIAL) has no key and yields
    // "null". A new dictionary needs an entry here and a wider range check.
    static const char* KEYS[] = {"Setting", "Currency", "State",        "Inventory", "Collectable",
                                 "Unlock",  nullptr,    "Interactions", "Supplies"};
    int v = static_cast<int>(type);
    if (!key && v >= 0 && v <= 8) key = KEYS[v];
    if (!key) return "null";
    return doc[key].dump();
}

void NoteEarlyAccess(const char* what) {
    // Only an early read marks the record suspicious; an early SetData is just logged. The mark
    // stays until ResetForTests and makes each later accepted SetData log old and new contents.
    if (std::string_view(what) == "GetData") S().suspicious = true;
    Log::Error("DataManager: {},  Reaching Data too Early", what);
}

}  // namespace detail
}  // namespace tt
