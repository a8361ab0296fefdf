/*
 * Carries building calls from a handle to the sequence it refers to weakly. Each call locks that
 * reference into a local shared_ptr, which keeps the sequence alive until the call returns, and
 * passes the arguments on. When the sequence is gone or the handle holds a plain tween, nothing is
 * built, yet the handle is still returned so a chain carries on.
 */
#include "platform/tween/SequenceHandle.h"

#include <string>

#include "platform/tween/Sequence.h"
#include "platform/util/DebugLog.h"

namespace platform {

// The cast is valid only because IsSequence() is checked first, and the raw pointer lasts only as
// long as the caller's `keepAlive`. A freed sequence gives nullptr without a log line.
Sequence* SequenceHandle::LiveSequence(std::shared_ptr<Tween>& keepAlive) const {
    keepAlive = mTween.lock();
    if (!keepAlive) return nullptr;
    if (!keepAlive->IsSequence()) {
        DebugLog::Log("This handle is not a sequence; make one with TweenManager::Sequence()");
        return nullptr;
    }
    return static_cast<Sequence*>(keepAlive.get());
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    std::shared_ptr<Tween> self;
    // The bool result is dropped, so a chain cannot tell that an item was refused.
    if (Sequence* sequence = LiveSequence(self)) sequence->Append(tween.mTween.lock());
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    std::shared_ptr<Tween> self;
    if (Sequence* sequence = LiveSequence(self)) sequence->Join(tween.mTween.lock());
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    std::shared_ptr<Tween> self;
    if (Sequence* sequence = LiveSequence(self)) sequence->Insert(atSeconds, tween.mTween.lock());
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    std::shared_ptr<Tween> self;
    if (Sequence* sequence = LiveSequence(self)) sequence->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    std::shared_ptr<Tween> self;
    if (Sequence* sequence = LiveSequence(self)) sequence->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Callback callback) {
    std::shared_ptr<Tween> self;
    if (Sequence* sequence = LiveSequence(self)) sequence->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, Callback callback) {
    std::shared_ptr<Tween> self;
    if (Sequence* sequence = LiveSequence(self)) sequence->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace platform
