#pragma once
// SequenceHandle: builds and controls a sequence (see Sequence for the timing rules).
//
//   SequenceHandle collect = tweens.Sequence();
//   collect.Append(TransformTween::Rotate(mesh, {0, 360, 0}, 0.5f, RotateMode::FastBeyond360))
//       .Insert(0.0f, TransformTween::LocalMoveY(mesh, 1.25f, 0.5f))
//       .Insert(0.0f, TransformTween::Scale(mesh, 0.0f, 0.5f))
//       .OnComplete([&] { mesh.GetGameObject().SetActive(false); });
//
// Build first, then play: a sequence that has been advanced refuses new items (with a log line).
// The tweens handed to Append, Join and Insert belong to the sequence from then on. Like every
// handle it refers to the sequence weakly; the options below return the SequenceHandle so building
// and options chain in any order.
#include "platform/tween/TweenHandle.h"

namespace platform {

class Sequence;

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<Tween> sequence) : TweenHandle(std::move(sequence)) {}

    // --- building
    // After everything placed so far.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same start time as the tween (or interval) placed last.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `atSeconds` from the start of the sequence.
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    // Shifts everything placed so far later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(Callback callback);
    SequenceHandle& InsertCallback(float atSeconds, Callback callback);

    // --- the common options, returning the sequence handle
    SequenceHandle& SetDelay(float seconds) { return Chain(TweenHandle::SetDelay(seconds)); }
    SequenceHandle& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(TweenHandle::SetLoops(loops, type));
    }
    SequenceHandle& SetId(TweenId id) { return Chain(TweenHandle::SetId(std::move(id))); }
    SequenceHandle& SetTarget(WeakLife target) { return Chain(TweenHandle::SetTarget(std::move(target))); }
    SequenceHandle& SetUpdate(TweenUpdateMode mode) { return Chain(TweenHandle::SetUpdate(mode)); }
    SequenceHandle& SetAutoKill(bool autoKill) { return Chain(TweenHandle::SetAutoKill(autoKill)); }
    SequenceHandle& OnStart(Callback c) { return Chain(TweenHandle::OnStart(std::move(c))); }
    SequenceHandle& OnUpdate(Callback c) { return Chain(TweenHandle::OnUpdate(std::move(c))); }
    SequenceHandle& OnStepComplete(Callback c) { return Chain(TweenHandle::OnStepComplete(std::move(c))); }
    SequenceHandle& OnComplete(Callback c) { return Chain(TweenHandle::OnComplete(std::move(c))); }
    SequenceHandle& OnKill(Callback c) { return Chain(TweenHandle::OnKill(std::move(c))); }
    SequenceHandle& OnRewind(Callback c) { return Chain(TweenHandle::OnRewind(std::move(c))); }

private:
    SequenceHandle& Chain(TweenHandle&) { return *this; }
    // The sequence, kept alive in `keepAlive` for the call; nullptr once it has been freed.
    Sequence* LiveSequence(std::shared_ptr<Tween>& keepAlive) const;
};

}  // namespace platform
