// InteractorVariables: the state of one loaded interaction between a station
// and one character, owned by the station's InteractorsDictionary from
// FinalLoadInteraction to FinalEndInteraction. Only manufacturers read its
// fields; for other stations the entry just marks the interaction as loaded.
#pragma once
#include "engine/function.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace tt {

struct CollectableObject;

struct InteractorVariables {
    Action Callback;
    Sequence MoveSequence;
    Sequence RotateSequence;
    Ref<CollectableObject> ActiveCollectableObject;  // the item being handed over
    bool isManifacturing = false;
};

}  // namespace tt
