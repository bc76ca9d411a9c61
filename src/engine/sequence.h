// Sequence: a timeline of tweens, intervals and callbacks played as one tween
// (its own delay, loops, unscaled time, callbacks, Kill). Created with
// Sequence::Create() and filled in the same frame: once it has been updated
// it is locked. Tweens added to it are driven only by it (their own delay
// counts as part of their length); they must not have been updated before.
// The TweenManager of the current World owns it; the handle goes inert when
// it ends. Callbacks fire when the play head passes them going forward.
#pragma once

#include "engine/tween.h"

namespace tt {

class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId i) : TweenControl(i) {}

    static Sequence Create();

    // At the current end of the sequence.
    Sequence Append(Tween tween) const;
    Sequence Append(Sequence nested) const;
    // Starts together with the last tween added by Append / Join / Insert.
    Sequence Join(Tween tween) const;
    Sequence Join(Sequence nested) const;
    Sequence Insert(float atSeconds, Tween tween) const;
    Sequence Insert(float atSeconds, Sequence nested) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action callback) const;
    Sequence InsertCallback(float atSeconds, Action callback) const;
};

}  // namespace tt
