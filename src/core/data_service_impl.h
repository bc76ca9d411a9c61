// Template parts of DataService: which dictionary of GameData each map type is.
#pragma once
#include "engine/log.h"

namespace tt {

namespace detail {
// Declared without a body, so using a map type that has no slot below fails at compile time.
template <class Map>
struct DataSlot;
// Ties a map type to its DataType and its GameData member. Each map type can have one slot only,
// since a second specialisation for the same type would not compile.
#define TT_DATA_SLOT(MapType, Type, Member)                                  \
    template <>                                                              \
    struct DataSlot<MapType> {                                               \
        static constexpr DataType TYPE = DataType::Type;                     \
        static std::optional<MapType>& Get(GameData& d) { return d.Member; } \
    }
TT_DATA_SLOT(SettingMap, SETTING, Setting);
TT_DATA_SLOT(CurrencyMap, CURRENCY, Currency);
TT_DATA_SLOT(StateMap, STATE, State);
TT_DATA_SLOT(InventoryMap, INVENTORY, Inventory);
TT_DATA_SLOT(CollectableMap, COLLECTABLE, Collectable);
TT_DATA_SLOT(UnlockMap, UNLOCK, Unlock);
// Enumerator and member names differ here: INTERACTABLE selects Interactions.
TT_DATA_SLOT(InteractionMap, INTERACTABLE, Interactions);
TT_DATA_SLOT(SupplyMap, Supplies, Supplies);
#undef TT_DATA_SLOT

bool IsDictionaryType(DataType type);
std::string DataTypeLabel(DataType type);
std::string DictionaryJson(const GameData& d, DataType type);
// Puts the map into a blank record so it passes through the same serializer as the real save, then
// picks out its own key. Old and new contents in the log thus have the same form.
template <class Map>
std::string MapJson(const std::optional<Map>& m) {
    GameData probe;
    DataSlot<Map>::Get(probe) = m;
    return DictionaryJson(probe, DataSlot<Map>::TYPE);
}
void NoteEarlyAccess(const char* what);
}  // namespace detail

template <class Map>
std::optional<Map>* DataService::GetData(DataType type) {
    if (!IsReady()) detail::NoteEarlyAccess("GetData");
    GameData& d = GetData();
    if (!detail::IsDictionaryType(type)) {
        Log::Error("The DataName: {} does not exist in your data list in GetData",
                   detail::DataTypeLabel(type));
        return nullptr;
    }
    // Map and type must agree: asking for CurrencyMap with SETTING gives null, without a log line.
    // A non-null result can still point to an empty optional, so callers have two things to check.
    if (type != detail::DataSlot<Map>::TYPE) return nullptr;
    return &detail::DataSlot<Map>::Get(d);
}

template <class Map>
Map& DataService::Dictionary() {
    auto& slot = detail::DataSlot<Map>::Get(GetData());
    // Fills the slot in the live record itself, so the reference returned is the saved data and
    // changes to it go out with the next write.
    if (!slot) slot = Map{};
    return *slot;
}

template <class Map>
void DataService::SetData(DataType type, std::optional<Map> value) {
    EnsureStarted();
    if (!IsReady()) detail::NoteEarlyAccess("SetData");
    if (!detail::IsDictionaryType(type)) {
        Log::Error("The DataName: {} does not exist in your data list in SetData",
                   detail::DataTypeLabel(type));
        return;
    }
    // Logged before anything is stored, because the old contents are read from the live record.
    if (IsSuspicious()) LogSuspiciousWrite(type, detail::MapJson(value));
    GameData& d = GetData();
    // For example, a CurrencyMap passed with SETTING empties Setting, drops the value and leaves
    // Currency as it was.
    if (type != detail::DataSlot<Map>::TYPE) {
        // A value of another dictionary's type is stored as no map.
        switch (type) {
            case DataType::SETTING:
                d.Setting.reset();
                break;
            case DataType::CURRENCY:
                d.Currency.reset();
                break;
            case DataType::STATE:
                d.State.reset();
                break;
            case DataType::INVENTORY:
                d.Inventory.reset();
                break;
            case DataType::COLLECTABLE:
                d.Collectable.reset();
                break;
            case DataType::UNLOCK:
                d.Unlock.reset();
                break;
            case DataType::INTERACTABLE:
                d.Interactions.reset();
                break;
            case DataType::Supplies:
                d.Supplies.reset();
                break;
            // Not reached by TUTORIAL or out-of-range numbers, which were turned away above.
            default:
                break;
        }
        return;
    }
    auto& slot = detail::DataSlot<Map>::Get(d);
    // Callers usually put back the very map they got; skip the self-copy.
    if (value && slot && &*slot == &*value) return;
    // An empty value leaves the record without this dictionary until Dictionary() makes a new one.
    // It also destroys the old map, so references obtained earlier from Dictionary() must not be
    // used afterwards.
    slot = std::move(value);
}

}  // namespace tt
