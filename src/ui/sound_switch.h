// SoundSwitch: the one place the UI asks whether sound is muted and turns it
// on or off. It stands in front of the audio service, which owns the stored
// choice; until that service is wired in, the choice is kept here for the run.
// Static; main thread, any phase.
#pragma once

namespace tt {

class SoundSwitch {
public:
    static bool Muted();
    static void MuteAll();
    static void UnMuteAll();
    static void ResetForTests();
};

}  // namespace tt
