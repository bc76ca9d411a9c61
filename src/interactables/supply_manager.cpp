/*
 * Keeps one process-wide State, which the public calls reach through Ready; that sets it up from
 * the collection and the saved records when the World has changed since the last call. Changes go
 * to the arrays first, then to the per-colour action and the events, and last to the game data
 * through Save. Queries for a type outside the table answer 0 or an empty string instead of
 * failing.
 */
#include "interactables/supply_manager.h"

#include <algorithm>
#include <optional>

#include "core/data_service.h"
#include "engine/json.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace tt {

TT_REGISTER_ASSET(SupplyCollection, SupplyCollection::PATH);

namespace {
const std::string EMPTY;

// The item pointers refer into the collection's own vector, either the loaded asset or
// testCollection, so replacing testCollection must go together with clearing ready, which makes
// Ready fetch them again.
struct State {
    World* run = nullptr;
    bool ready = false;
    std::optional<SupplyCollection> testCollection;
    std::array<const SupplyItem*, SupplyManager::TYPE_COUNT> items{};
    std::array<Supply, SupplyManager::TYPE_COUNT> supplies{};
    // True for a colour with a readable saved record or a configured item. It can therefore be
    // true while the item pointer is null, so code that needs the capacity tests both.
    std::array<bool, SupplyManager::TYPE_COUNT> hasSupply{};
    std::array<SupplyManager::StockAction, SupplyManager::TYPE_COUNT> onChanged{};
    std::array<Action, SupplyManager::TYPE_COUNT> onZeroed{};
    Event<> onAnyChanged;
    std::array<Event<int>, SupplyManager::TYPE_COUNT> onChangedEvents;
};

State& S() {
    static State s;
    return s;
}

// Gives the array slot of a type, or -1 for a value outside 0..TYPE_COUNT - 1; test for that
// before indexing.
int Index(SupplyType t) {
    const int i = static_cast<int>(t);
    return i >= 0 && i < SupplyManager::TYPE_COUNT ? i : -1;
}

void Save() {
    State& s = S();
    auto& map = DataService::GetData().Supplies;
    if (!map) map.emplace();
    for (int i = 0; i < SupplyManager::TYPE_COUNT; ++i) {
        // A colour without a supply is not written, so whatever the map already holds for it stays
        // as it was.
        if (!s.hasSupply[i]) continue;
        Json j = {{"stock", s.supplies[i].stock}, {"freefills", s.supplies[i].freefills}};
        (*map)[static_cast<SupplyType>(i)] = j.dump();
    }
}

// {"stock": n, "freefills": n} with whole numbers an int holds, or nothing with reason set.
std::optional<Supply> ReadSaved(const std::string& text, std::string& reason) {
    Json j;
    if (!ParseJson(text, j, reason)) return std::nullopt;
    // The size test rejects extra keys too, so a record must hold exactly these two.
    if (!j.is_object() || j.size() != 2 || !j.contains("stock") || !j.contains("freefills")) {
        reason = "not {stock, freefills}";
        return std::nullopt;
    }
    Supply read;
    if (!JsonToNumber(j["stock"], read.stock, reason) ||
        !JsonToNumber(j["freefills"], read.freefills, reason))
        return std::nullopt;
    return read;
}

// A saved stock outside 0..capacity (or negative free fills) is brought back, with one line.
Supply Clamped(Supply read, const SupplyItem* item, SupplyType type) {
    if (!item) return read;  // nothing to measure it against: kept as saved
    Supply valid = read;
    // With a capacity of 20, a saved stock of 35 becomes 20 and one of -3 becomes 0.
    valid.stock = std::clamp(read.stock, 0, item->capacity);
    valid.freefills = std::max(read.freefills, 0);
    if (valid.stock != read.stock || valid.freefills != read.freefills)
        Log::Warning("SupplyManager: saved supply '{}' was out of range (stock {}, free fills {}); clamped",
                     EnumName(type), read.stock, read.freefills);
    return valid;
}

State& Ready() {
    State& s = S();
    World* now = World::CurrentOrNull();
    if (s.ready && s.run == now) return s;
    // Marked ready before the collection is loaded, so a missing one is logged once per run and
    // leaves each colour without a supply. The actions and event listeners are not reset here and
    // carry over into a new run.
    s.ready = true;
    s.run = now;
    s.items.fill(nullptr);
    s.hasSupply.fill(false);
    s.supplies.fill(Supply{});
    const SupplyCollection* collection =
        s.testCollection ? &*s.testCollection : Resources::Load<SupplyCollection>(SupplyCollection::PATH);
    if (!collection) {
        Log::Error("SupplyManager: no supply collection at '{}'", SupplyCollection::PATH);
        return s;
    }
    // If two items name the same colour, the later one in the list wins; items with a type outside
    // the table are ignored.
    for (const SupplyItem& item : collection->supplyItems)
        if (int i = Index(item.supplyType); i >= 0) s.items[i] = &item;
    const auto& saved = DataService::GetData().Supplies;
    for (int i = 0; i < SupplyManager::TYPE_COUNT; ++i) {
        // A readable saved record takes precedence over the configured initial values. An unusable
        // one is logged and falls through to them, and a colour with neither keeps hasSupply
        // false.
        const std::string* text = saved ? saved->Find(static_cast<SupplyType>(i)) : nullptr;
        if (text) {
            std::string reason;
            if (std::optional<Supply> read = ReadSaved(*text, reason)) {
                s.supplies[i] = Clamped(*read, s.items[i], static_cast<SupplyType>(i));
                s.hasSupply[i] = true;
                continue;
            }
            Log::Error("SupplyManager: saved supply '{}' is unusable ({}); it starts afresh",
                       EnumName(static_cast<SupplyType>(i)), reason);
        }
        if (s.items[i]) {
            s.supplies[i] = {s.items[i]->initialStock, s.items[i]->initialFreeFills};
            s.hasSupply[i] = true;
        }
    }
    return s;
}

// Clamped to the capacity; raises the events.
void Fill(State& s, int i, int amount) {
    const int capacity = s.items[i] ? s.items[i]->capacity : 0;
    // A fill that overshoots is cut off: 8 in stock plus 5 with a capacity of 10 gives 10.
    s.supplies[i].stock = std::clamp(s.supplies[i].stock + amount, 0, capacity);
    s.onAnyChanged.Invoke();
    if (s.onChanged[i]) s.onChanged[i](s.supplies[i].stock);
    s.onChangedEvents[i].Invoke(s.supplies[i].stock);
}
}  // namespace

bool SupplyManager::RequestSupply(SupplyType type, int amount) {
    State& s = Ready();
    const int i = Index(type);
    // A request is met whole or not at all: asking for 5 with 3 left returns false and leaves the
    // 3.
    if (i < 0 || !s.hasSupply[i] || s.supplies[i].stock < amount) return false;
    s.supplies[i].stock -= amount;
    if (s.onChanged[i]) s.onChanged[i](s.supplies[i].stock);
    s.onChangedEvents[i].Invoke(s.supplies[i].stock);
    s.onAnyChanged.Invoke();
    // The stock is read again after the listeners have run, so a listener that refilled the colour
    // keeps the zeroed action from running. Saving comes last and so records what they left
    // behind.
    if (s.supplies[i].stock == 0 && s.onZeroed[i]) s.onZeroed[i]();
    Save();
    return true;
}

bool SupplyManager::CanFill(SupplyType type) {
    State& s = Ready();
    const int i = Index(type);
    return i >= 0 && s.items[i] && s.hasSupply[i] && s.supplies[i].stock < s.items[i]->capacity;
}

bool SupplyManager::FillSupplyStock(SupplyType type, int amount) {
    State& s = Ready();
    const int i = Index(type);
    if (!CanFill(type)) return false;
    Fill(s, i, amount);
    s.supplies[i].freefills = 0;
    Save();
    return true;
}

bool SupplyManager::FillSupplyStock(SupplyType type) {
    const int i = Index(type);
    State& s = Ready();
    // A colour that is not configured passes 0 here and is then refused by CanFill.
    return FillSupplyStock(type, i >= 0 && s.items[i] ? s.items[i]->fillAmount : 0);
}

void SupplyManager::FillAllSupplyStock(int amount) {
    State& s = Ready();
    for (int i = 0; i < TYPE_COUNT; ++i)
        if (s.hasSupply[i]) Fill(s, i, amount);
    s.onAnyChanged.Invoke();
    Save();
}

void SupplyManager::FillAllSupplyStock() {
    State& s = Ready();
    // Adding a whole capacity fills up from whatever is left: 4 in stock with a capacity of 10
    // makes 14, clamped to 10.
    for (int i = 0; i < TYPE_COUNT; ++i)
        if (s.hasSupply[i] && s.items[i]) Fill(s, i, s.items[i]->capacity);
    s.onAnyChanged.Invoke();
    Save();
}

int SupplyManager::GetStock(SupplyType type) {
    const int i = Index(type);
    return i >= 0 ? Ready().supplies[i].stock : 0;
}

int SupplyManager::GetFreeFills(SupplyType type) {
    const int i = Index(type);
    return i >= 0 ? Ready().supplies[i].freefills : 0;
}

int SupplyManager::GetCapacity(SupplyType type) {
    const int i = Index(type);
    const SupplyItem* item = i >= 0 ? Ready().items[i] : nullptr;
    return item ? item->capacity : 0;
}

const std::string& SupplyManager::GetIcon(SupplyType type) {
    const int i = Index(type);
    const SupplyItem* item = i >= 0 ? Ready().items[i] : nullptr;
    return item ? item->icon : EMPTY;
}

const std::string& SupplyManager::GetName(SupplyType type) {
    const int i = Index(type);
    const SupplyItem* item = i >= 0 ? Ready().items[i] : nullptr;
    return item ? item->supplyName : EMPTY;
}

// Free while a free fill is left, otherwise the price of a whole fillAmount, even if less fits: 5
// rolls at 20 each cost 100 with room for only 2. A colour that is not configured also gives 0, so
// a price of 0 does not prove that a fill is possible; CanFill tells that.
int SupplyManager::GetFillCost(SupplyType type) {
    const int i = Index(type);
    State& s = Ready();
    if (i < 0 || !s.items[i]) return 0;
    if (s.supplies[i].freefills > 0) return 0;
    return s.items[i]->fillAmount * s.items[i]->costPerStock;
}

bool SupplyManager::HasSupply(SupplyType type, int amount) {
    return GetStock(type) >= amount;
}
bool SupplyManager::IsFull(SupplyType type) {
    // A colour with no item and no saved stock holds 0 of 0, so it counts as both full and empty
    // and holds back neither IsAllFull nor IsAllEmpty.
    return GetStock(type) == GetCapacity(type);
}
bool SupplyManager::IsEmpty(SupplyType type) {
    return GetStock(type) == 0;
}

bool SupplyManager::IsAllFull() {
    for (int i = 0; i < TYPE_COUNT; ++i)
        if (!IsFull(static_cast<SupplyType>(i))) return false;
    return true;
}

bool SupplyManager::IsAllEmpty() {
    for (int i = 0; i < TYPE_COUNT; ++i)
        if (!IsEmpty(static_cast<SupplyType>(i))) return false;
    return true;
}

void SupplyManager::SetOnSupplyChanged(SupplyType type, StockAction action) {
    // Passing an empty action removes the current one, since actions are tested before they are
    // called.
    if (int i = Index(type); i >= 0) Ready().onChanged[i] = std::move(action);
}

void SupplyManager::SetOnSupplyZeroed(SupplyType type, Action action) {
    if (int i = Index(type); i >= 0) Ready().onZeroed[i] = std::move(action);
}

Event<>& SupplyManager::OnAnySupplyChanged() {
    return Ready().onAnyChanged;
}

Event<int>& SupplyManager::OnSupplyChanged(SupplyType type) {
    const int i = Index(type);
    // A reference has to be returned, so a type outside the table gets the event of slot 0.
    return Ready().onChangedEvents[i >= 0 ? i : 0];
}

void SupplyManager::ResetForTests() {
    State& s = S();
    // Clearing ready is what drops stocks and items, as Ready refills them on the next call. The
    // saved records in the game data are left alone and are read again then.
    s.ready = false;
    s.run = nullptr;
    s.testCollection.reset();
    for (auto& a : s.onChanged) a = {};
    for (auto& a : s.onZeroed) a = {};
    s.onAnyChanged.Clear();
    for (auto& e : s.onChangedEvents) e.Clear();
}

void SupplyManager::UseCollectionForTests(const SupplyCollection& collection) {
    // The reset must come first, because it also discards testCollection. The collection is copied
    // into State, so the caller's own need not outlive the call.
    ResetForTests();
    S().testCollection = collection;
}

}  // namespace tt
