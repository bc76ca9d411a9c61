/*
 * Copies the text of live stations into the saved game's map and announces each push. Registration
 * fills one list and change reports fill a second, which the end of the frame empties through
 * Store and then Save. RefreshAll stores the registered stations first and then whatever else is
 * still pending. Init runs lazily and starts the periodic loop.
 */
#include "core/interactable_save_service.h"

#include <algorithm>

#include "core/data_service.h"
#include "engine/app_events.h"
#include "engine/log.h"
#include "engine/routine.h"

namespace tt {

TT_REGISTER_COMPONENT(InteractableSaveService)

namespace {
// The saved game's own map; a document that said null gets an empty one.
InteractionMap& Records() {
    return DataService::Dictionary<InteractionMap>();
}
}  // namespace

void InteractableSaveService::OnEnable() {
    Listen(World::Current().App().OnApplicationPause, [this](bool paused) {
        if (paused) RefreshAll();
    });
    // Focus loss and quit: refresh first, then the data service writes.
    Listen(DataService::BeforeWrite(), [this] { RefreshAll(); });
    if (initialized) saveLoop = StartCoroutine(SaveLoop(this));
}

// Does its work once. When it is called while the component is disabled, the loop is left to
// OnEnable, which starts it only if Init has already run.
void InteractableSaveService::Init() {
    if (initialized) return;
    initialized = true;
    Records();
    if (isActiveAndEnabled()) saveLoop = StartCoroutine(SaveLoop(this));
}

Routine InteractableSaveService::SaveLoop(Ref<InteractableSaveService> self) {
    while (true) {
        co_await WaitForSeconds(SAVE_INTERVAL);
        // The service can be destroyed during the wait, so the reference is tested again before
        // use.
        if (!self) co_return;
        self->Save();
    }
}

void InteractableSaveService::AddSaveable(ISaveableInteractable* saveable) {
    Init();
    if (!saveable) return;
    for (auto& s : saveables)
        if (s.Get() == saveable) return;
    saveables.emplace_back(saveable);
}

// The station must still be alive here, since Store calls into it. One that was never registered
// is ignored and nothing is stored. Its pending entry goes too, as its text has just been written.
void InteractableSaveService::RemoveSaveable(ISaveableInteractable* saveable) {
    Init();
    if (!saveable) return;
    auto it = std::find_if(saveables.begin(), saveables.end(), [&](auto& s) { return s.Get() == saveable; });
    if (it == saveables.end()) return;
    Store(saveable);
    std::erase_if(pending, [&](auto& s) { return !s || s.Get() == saveable; });
    saveables.erase(it);
    Save();
}

std::optional<std::string> InteractableSaveService::GetSerializedData(const ISaveableInteractable* saveable) {
    Init();
    if (!saveable) return std::nullopt;
    // Hands out a copy, so later growth of the map cannot invalidate the caller's text.
    if (const std::string* text = Records().Find(saveable->ID())) return *text;
    return std::nullopt;
}

void InteractableSaveService::ClampLoaded(ISaveableInteractable* saveable) {
    if (!saveable) return;
    if (std::string clamped = saveable->ClampToValidRange(); !clamped.empty())
        Log::Warning("Station '{}': the saved record was out of range ({}); clamped", saveable->ID(),
                     clamped);
}

std::string InteractableSaveService::KeepAside(const ISaveableInteractable* saveable) {
    Init();
    if (!saveable) return {};
    const std::string id = saveable->ID();
    const std::string* text = Records().Find(id);
    if (!text) return {};
    const std::string record = *text;  // the map may move its strings when it grows
    // For id 7 this tries 7.unreadable, then 7.unreadable-2 and so on. A key already holding the
    // same text is reused, so keeping one record aside twice adds no second copy.
    for (int n = 1;; ++n) {
        std::string key = id + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
        const std::string* there = Records().Find(key);
        if (there && *there != record) continue;
        Records().Set(key, record);
        return key;
    }
}

void InteractableSaveService::Save() {
    Init();
    // The map is the saved game's own, so the record already holds every change.
    Records();
    OnRecordsSaved.Invoke();
}

// Expects a live station. Indexing adds an empty entry for a new id, and the station then writes
// its text straight into the map's string.
void InteractableSaveService::Store(ISaveableInteractable* saveable) {
    saveable->WriteID(scratchId);
    saveable->WriteSerializedData(Records()[scratchId]);
}

void InteractableSaveService::UpdateAndSave(ISaveableInteractable* saveable) {
    Init();
    if (!saveable) return;
    for (auto& s : pending)
        if (s.Get() == saveable) return;
    if (pending.capacity() == 0) pending.reserve(16);
    pending.emplace_back(saveable);
}

void InteractableSaveService::StorePending() {
    if (pending.empty()) return;
    for (auto& s : pending)
        if (ISaveableInteractable* saveable = s.Get()) Store(saveable);
    // Cleared before Save, so a change reported by a listener of OnRecordsSaved stays queued for
    // the next pass.
    pending.clear();
    Save();
}

void InteractableSaveService::RefreshAll() {
    Init();
    // The loop below passes each pointer to Store, which does not test for null, so destroyed
    // stations must go first.
    std::erase_if(saveables, [](auto& s) { return !s; });
    for (auto& s : saveables) Store(s.Get());
    // Whatever changed this frame is in the records already.
    std::erase_if(pending, [this](auto& p) {
        return std::any_of(saveables.begin(), saveables.end(), [&](auto& s) { return s.Get() == p.Get(); });
    });
    // What is left was reported without being registered.
    StorePending();
    Save();
}

}  // namespace tt
