/*
 * Keeps the mute choice in one function-local flag, which starts unmuted and is shared by all the
 * methods.
 */
#include "ui/sound_switch.h"

namespace tt {

namespace {
bool& MutedFlag() {
    static bool muted = false;
    return muted;
}
}  // namespace

bool SoundSwitch::Muted() {
    return MutedFlag();
}
void SoundSwitch::MuteAll() {
    MutedFlag() = true;
}
void SoundSwitch::UnMuteAll() {
    MutedFlag() = false;
}
void SoundSwitch::ResetForTests() {
    MutedFlag() = false;
}

}  // namespace tt
