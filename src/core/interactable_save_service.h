// InteractableSaveService: the stations' records, one JSON text per station
// id, kept in the saved game's Interactions map. Stations register while
// enabled and get their text back when they load; records are refreshed from
// the live stations on pause, before the saved game is written (focus loss,
// quit), before a level change and whenever a station unregisters, so a
// station destroyed with its level never loses what it held. A station that
// reports a change (UpdateAndSave) is stored once at the end of that frame,
// however many items it handed over in it. The map is
// pushed into the saved game every 15 s; every push is announced, so what is
// stamped with the time of storing (the main till's offline clock) is stamped
// then. Persistent manager; main thread.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/saveable_interactable.h"
#include "core/singleton.h"
#include "engine/event.h"
#include "engine/object.h"

namespace tt {

class InteractableSaveService : public Singleton<InteractableSaveService> {
public:
    TT_SINGLETON(InteractableSaveService)
    static constexpr float SAVE_INTERVAL = 15.0f;

    // Raised at the end of every Save(): the periodic push, a refresh (pause,
    // focus loss, quit, level change) and every single station's store.
    Event<> OnRecordsSaved;

    void OnEnable() override;

    void AddSaveable(ISaveableInteractable* saveable);
    // Stores the station's current record, then forgets the station.
    void RemoveSaveable(ISaveableInteractable* saveable);
    // The stored text for this station, or nothing (it keeps its authored state).
    std::optional<std::string> GetSerializedData(const ISaveableInteractable* saveable);
    // Right after a station has applied its saved record (every station's
    // Initialize calls this after LoadData): clamps it to its valid range,
    // with one log line naming the station when something was out of range.
    void ClampLoaded(ISaveableInteractable* saveable);
    // An unreadable record is copied to a key of its own beside the station's
    // ("<id>.unreadable", numbered when taken by another text) so nothing of
    // it is lost when the station's fresh record is written; answers that key.
    std::string KeepAside(const ISaveableInteractable* saveable);
    // Pushes the map into the saved game.
    void Save();
    // The station changed: its current text is stored, then Save(), once at
    // the end of this frame (LateUpdate) however often it is called in it.
    void UpdateAndSave(ISaveableInteractable* saveable);
    // Stores the stations changed this frame now, then Save() (nothing when none did).
    void StorePending();
    void LateUpdate() override { StorePending(); }
    // Every registered station's current text, in registration order, then Save().
    void RefreshAll();

    std::size_t RegisteredCount() const { return saveables.size(); }

private:
    void Init();
    static Routine SaveLoop(Ref<InteractableSaveService> self);
    void Store(ISaveableInteractable* saveable);

    std::vector<Ref<ISaveableInteractable>> saveables;
    std::vector<Ref<ISaveableInteractable>> pending;  // changed this frame, stored at its end
    std::string scratchId;                            // the id being stored, kept for its buffer
    bool initialized = false;
    Coroutine saveLoop;
};

}  // namespace tt
