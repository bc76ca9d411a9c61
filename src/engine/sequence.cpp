/*
 * Builds a timeline by handing tweens, nested sequences and callbacks to the World's TweenManager,
 * which holds the nodes. A Sequence carries only an id, so each call looks its node up again and
 * returns a copy for chaining. The calls differ mainly in the start time they pass to Adopt: the
 * current end, the last insert's start or a given second. With no current World they change
 * nothing.
 */
#include "engine/sequence.h"

#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace tt {

namespace {

TweenManager* Manager() {
    World* w = World::CurrentOrNull();
    return w ? &w->Tweens() : nullptr;
}

// Where Append puts the next tween: the current end of the timeline.
double EndOf(TweenManager& m, TweenId seq) {
    const TweenManager::Node* n = m.Find(seq);
    return n ? n->durationSeconds : 0.0;
}

double LastInsertOf(TweenManager& m, TweenId seq) {
    const TweenManager::Node* n = m.Find(seq);
    return n ? n->lastInsertStart : 0.0;
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager* m = Manager();
    if (!m) {
        Log::Error("Sequence.Create: no World is current");
        return {};
    }
    return Sequence(m->Allocate(TweenManager::NodeKind::Sequence));
}

Sequence Sequence::Append(Tween tween) const {
    if (TweenManager* m = Manager()) m->Adopt(id, tween.Id(), EndOf(*m, id), true);
    return *this;
}

Sequence Sequence::Append(Sequence nested) const {
    if (TweenManager* m = Manager()) m->Adopt(id, nested.Id(), EndOf(*m, id), true);
    return *this;
}

// Starts at the last insert's recorded start instead of the end, so the tween plays alongside that
// one.
Sequence Sequence::Join(Tween tween) const {
    if (TweenManager* m = Manager()) m->Adopt(id, tween.Id(), LastInsertOf(*m, id), true);
    return *this;
}

Sequence Sequence::Join(Sequence nested) const {
    if (TweenManager* m = Manager()) m->Adopt(id, nested.Id(), LastInsertOf(*m, id), true);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
    if (TweenManager* m = Manager()) m->Adopt(id, tween.Id(), atSeconds, true);
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Sequence nested) const {
    if (TweenManager* m = Manager()) m->Adopt(id, nested.Id(), atSeconds, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenManager* m = Manager();
    TweenManager::Node* n = m ? m->Find(id) : nullptr;
    if (!n) return *this;
    if (n->locked) {
        Log::Error("Sequence.AppendInterval: the sequence has already started playing");
    } else if (seconds > 0.0f) {
        // Only the end moves: with a length of 2 s, an interval of 0.5 makes the next Append start
        // at 2.5. Zero or negative intervals change nothing.
        n->durationSeconds += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(Action callback) const {
    if (TweenManager* m = Manager())
        return InsertCallback(static_cast<float>(EndOf(*m, id)), std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, Action callback) const {
    TweenManager* m = Manager();
    // Checked before allocating, so a sequence that no longer exists leaves no stray callback node
    // behind.
    if (!m || !m->Find(id)) return *this;
    const TweenId cb = m->Allocate(TweenManager::NodeKind::Tweener);
    // The callback travels as the completion handler of a tweener node of its own, which is then
    // placed like any other child.
    m->Find(cb)->onComplete = std::move(callback);
    // A callback that could not be placed must not run on its own as a timer.
    if (!m->Adopt(id, cb, atSeconds, false)) m->KillNode(*m->Find(cb), false);
    return *this;
}

}  // namespace tt
