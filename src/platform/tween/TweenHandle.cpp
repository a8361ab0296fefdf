/*
 * Forwards game code's calls to the tween behind a weak handle. Calls other than SameTween start
 * with Live, which turns the weak reference into a shared one for the length of the call, or
 * answers nullptr so that the call does nothing. Times, loop counts and loop types are checked
 * here before the tween sees them, and options that do not fit its kind or state are logged and
 * dropped. Kill, Rewind, From and other calls that can run callbacks, getters or setters go
 * through TweenManager::Guard, so an exception ends the tween and does not reach the caller.
 */
#include "platform/tween/TweenHandle.h"

#include <cmath>
#include <string>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// The cast is unchecked and rests on IsSequence alone: a tween that is not a sequence must derive
// from Tweener. A third kind of tween would need its own test here, or the static_cast would be
// undefined behaviour.
Tweener* AsTweener(Tween& tween, const char* option) {
    if (!tween.IsSequence()) return static_cast<Tweener*>(&tween);
    DebugLog::Log(std::string("A sequence has no ") + option + "; set it on the tweens inside");
    return nullptr;
}

// Answers true when the caller must leave the tween as it is. It dereferences the tween, so
// callers test for nullptr first.
bool RefuseStarted(const Tween& tween, const char* option) {
    if (!tween.HasStarted()) return false;
    DebugLog::Log(std::string(option) +
                  " has no effect on a tween that has started; set it right after making it");
    return true;
}

// The handle does not know the tween's value type, so dynamic_cast finds it out at run time. The
// match is exact, with no conversion: a float given to a Vector3 tween answers false and changes
// nothing.
template <typename T>
bool FromValue(Tween& tween, const T& value) {
    auto* valueTween = dynamic_cast<ValueTween<T>*>(&tween);
    if (!valueTween) return false;
    valueTween->From(value);
    return true;
}

template <typename T>
bool FromCurrent(Tween& tween) {
    auto* valueTween = dynamic_cast<ValueTween<T>*>(&tween);
    if (!valueTween) return false;
    valueTween->FromCurrent();
    return true;
}

// The isfinite test also turns away NaN and infinity, which would spoil every later sum with the
// playhead. Zero is allowed; -0.5 is logged and becomes 0.
double SafeSeconds(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    DebugLog::Log(std::string("Tween ") + what + " " + std::to_string(seconds) +
                  " is not a time in seconds; using 0");
    return 0.0;
}

}  // namespace

std::shared_ptr<Tween> TweenHandle::Live(const char* action) const {
    std::shared_ptr<Tween> tween = mTween.lock();
    // A killed tween can still be locked while the manager's lists hold it until the next cleanup,
    // so the flag is tested as well as the pointer. This comes before the nesting test, so a tween
    // that has ended is ignored without a log line.
    if (!tween || tween->IsKilled()) return nullptr;
    if (action && tween->IsNested()) {
        DebugLog::Log(std::string("Cannot ") + action +
                      " a tween that plays inside a sequence; control the sequence instead");
        return nullptr;
    }
    return tween;
}

// --- options ---------------------------------------------------------------------------------

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // No action is passed to Live, so a tween inside a sequence can still be given an ease; only
    // the sequence itself is turned down.
    if (auto tween = Live())
        if (Tweener* tweener = AsTweener(*tween, "ease (its timeline plays evenly)")) tweener->SetEase(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Refused inside a sequence, because the delay became part of the sequence's timeline when the
    // tween was taken.
    if (auto tween = Live("change the delay of")) tween->SetDelay(SafeSeconds(seconds, "delay"));
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    auto tween = Live("change the loops of");
    if (!tween) return *this;
    // -1 equals ENDLESS and passes; -2 and below are logged and become 1.
    if (loops < Tween::ENDLESS) {
        DebugLog::Log("Tween loops " + std::to_string(loops) +
                      " is not a count (-1 means endless); playing once");
        loops = 1;
    }
    if (tween->IsSequence() && type == LoopType::Incremental) {
        DebugLog::Log("A sequence cannot loop incrementally; it restarts each loop instead");
        type = LoopType::Restart;
    }
    tween->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetId(TweenId id) {
    if (auto tween = Live()) tween->SetId(std::move(id));
    return *this;
}

TweenHandle& TweenHandle::SetTarget(WeakLife target) {
    if (auto tween = Live()) tween->SetTarget(std::move(target));
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdateMode mode) {
    if (auto tween = Live("change the clock of")) tween->SetUpdateMode(mode);
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (auto tween = Live())
        if (Tweener* tweener = AsTweener(*tween, "snapping")) tweener->SetSnapping(snapping);
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto tween = Live()) tween->SetAutoKill(autoKill);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    auto tween = Live();
    if (!tween || RefuseStarted(*tween, "SetRelative")) return *this;
    if (Tweener* tweener = AsTweener(*tween, "relative end value")) tweener->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::From() {
    auto tween = Live();
    if (!tween || RefuseStarted(*tween, "From")) return *this;
    // Guarded because applying the start value calls the tween's getter and setter, which may
    // throw. The || chain stops at the first value type that fits, and the log line is reached
    // only when none of the four does.
    TweenManager::Guard(*tween, [&] {
        if (FromCurrent<float>(*tween) || FromCurrent<Vector2>(*tween) || FromCurrent<Vector3>(*tween) ||
            FromCurrent<Color>(*tween))
            return;
        DebugLog::Log("This tween cannot play From(); give its start value explicitly");
    });
    return *this;
}

// Takes the result of Live() directly, so the null test for all four From overloads is here. T
// comes from the overload and decides which ValueTween<T> is looked for.
template <typename T>
static void ApplyFrom(const std::shared_ptr<Tween>& tween, const T& value, const char* kind) {
    if (!tween || RefuseStarted(*tween, "From")) return;
    TweenManager::Guard(*tween, [&] {
        if (!FromValue(*tween, value))
            DebugLog::Log(std::string("From(") + kind +
                          ") does not match the value this tween plays; pass the same kind as its end value");
    });
}

TweenHandle& TweenHandle::From(float value) {
    ApplyFrom(Live(), value, "float");
    return *this;
}

TweenHandle& TweenHandle::From(const Vector2& value) {
    ApplyFrom(Live(), value, "Vector2");
    return *this;
}

TweenHandle& TweenHandle::From(const Vector3& value) {
    ApplyFrom(Live(), value, "Vector3");
    return *this;
}

TweenHandle& TweenHandle::From(const Color& value) {
    ApplyFrom(Live(), value, "Color");
    return *this;
}

// --- callbacks -------------------------------------------------------------------------------

TweenHandle& TweenHandle::OnStart(Callback callback) {
    // Callbacks may also be set on a tween inside a sequence. If the tween has ended, the callback
    // is destroyed when this call returns, along with whatever it captured.
    if (auto tween = Live()) tween->SetCallback(TweenEvent::Start, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Callback callback) {
    if (auto tween = Live()) tween->SetCallback(TweenEvent::Update, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(Callback callback) {
    if (auto tween = Live()) tween->SetCallback(TweenEvent::StepComplete, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback callback) {
    if (auto tween = Live()) tween->SetCallback(TweenEvent::Complete, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnKill(Callback callback) {
    if (auto tween = Live()) tween->SetCallback(TweenEvent::Kill, std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnRewind(Callback callback) {
    if (auto tween = Live()) tween->SetCallback(TweenEvent::Rewind, std::move(callback));
    return *this;
}

// --- controls --------------------------------------------------------------------------------

void TweenHandle::Kill(bool complete) {
    // The local shared pointer keeps the tween alive until Kill returns, even if a callback it
    // runs drops other references to the tween.
    if (auto tween = Live("kill")) TweenManager::Guard(*tween, [&] { tween->Kill(complete); });
}

void TweenHandle::Pause() {
    // Needs no Guard: it only clears a flag and runs no callback.
    if (auto tween = Live("pause")) tween->Pause();
}

void TweenHandle::Play() {
    if (auto tween = Live("play")) tween->Play();
}

void TweenHandle::PlayForward() {
    if (auto tween = Live("play")) tween->PlayForward();
}

void TweenHandle::PlayBackwards() {
    if (auto tween = Live("play")) tween->PlayBackwards();
}

void TweenHandle::TogglePause() {
    if (auto tween = Live("pause")) tween->TogglePause();
}

void TweenHandle::Restart(bool includeDelay) {
    if (auto tween = Live("restart")) TweenManager::Guard(*tween, [&] { tween->Restart(includeDelay); });
}

void TweenHandle::Rewind() {
    if (auto tween = Live("rewind")) TweenManager::Guard(*tween, [&] { tween->Rewind(); });
}

void TweenHandle::Complete(bool withCallbacks) {
    if (auto tween = Live("complete")) TweenManager::Guard(*tween, [&] { tween->Complete(withCallbacks); });
}

void TweenHandle::Goto(float seconds, bool andPlay) {
    auto tween = Live("move");
    if (!tween) return;
    // Checked after the live test, so a handle whose tween has ended logs nothing about a bad
    // time. The position counts all loops: with loops of 2 seconds, 5 lies 1 second into the third
    // loop.
    const double position = SafeSeconds(seconds, "position");
    TweenManager::Guard(*tween, [&] { tween->Goto(position, andPlay); });
}

// --- state -----------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    auto tween = Live();
    if (!tween) return false;
    // A sequence drives the tweens inside it, so their own playing flag does not tell whether time
    // moves for them. The outermost sequence decides, however deep the nesting; a child of a
    // paused sequence answers false.
    const Tween* root = tween.get();
    while (root->Parent()) root = root->Parent();
    return root->IsPlaying();
}

bool TweenHandle::IsComplete() const {
    auto tween = Live();
    // False once the tween is killed, so a tween that finished with auto-kill on does not answer
    // true here. Use OnComplete to learn of its end, or turn auto-kill off.
    return tween && tween->IsComplete();
}

bool TweenHandle::IsBackwards() const {
    auto tween = Live();
    return tween && tween->IsBackwards();
}

bool TweenHandle::IsInSequence() const {
    auto tween = Live();
    return tween && tween->IsNested();
}

float TweenHandle::Elapsed(bool includeLoops) const {
    auto tween = Live();
    return tween ? static_cast<float>(tween->Elapsed(includeLoops)) : 0.0f;
}

float TweenHandle::Duration(bool includeLoops) const {
    auto tween = Live();
    if (!tween) return 0.0f;
    // The infinity of an endless tween survives the cast to float. For 4 loops of 0.5 seconds this
    // gives 2 with includeLoops and 0.5 without.
    return static_cast<float>(includeLoops ? tween->TotalDuration() : tween->LoopDuration());
}

int TweenHandle::CompletedLoops() const {
    auto tween = Live();
    return tween ? tween->CompletedLoops() : 0;
}

bool TweenHandle::SameTween(const TweenHandle& other) const {
    // Compares which ownership record the two handles share, not the tweens' addresses, so it
    // still works after the tween is freed. Comparing locked pointers would make any two ended
    // tweens look the same, as both would be null. Two empty handles count as equal.
    return !mTween.owner_before(other.mTween) && !other.mTween.owner_before(mTween);
}

}  // namespace platform
