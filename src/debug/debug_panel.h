// DebugPanel: the small on-screen debug panel of cheat builds, drawn with the
// UI toolkit: a "DEBUG" tab that folds a column of buttons in and out, one
// button per cheat action of DebugOptions (with its key where it has one),
// folded at first.
// Builds its canvas when created and survives scene loads; made by the front
// end only in debug builds or with --cheats. Pointer events in frame phase 1.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/component_factory.h"
#include "engine/object.h"

namespace tt {

class Button;

class DebugPanel : public Component {
public:
    TT_COMPONENT(DebugPanel)
    static constexpr int SORTING_ORDER = 90;

    void Awake() override;
    void Start() override;

    // The action buttons in the order shown (tests press them).
    const std::vector<Ref<Button>>& ActionButtons() const { return buttons; }
    bool IsOpen() const;
    void SetOpen(bool open);

private:
    void Build();
    Ref<GameObject> list;
    std::vector<Ref<Button>> buttons;
};

// Makes the cheat objects (keyboard listener and debug panel) once; true when they exist afterwards.
bool InstallCheats();

}  // namespace tt
