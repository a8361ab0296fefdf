#pragma once
// Sequence: a timeline of tweens and callbacks played by one playhead.
//
// Building: Append places a tween after everything so far, Join starts it with the item placed
// last, Insert puts it at a time; intervals and callbacks likewise. A sequence is built before it
// plays: once it has been advanced (or is inside another sequence) it refuses changes with a log
// line. A tween placed in a sequence belongs to it: the sequence alone moves, pauses and kills it.
//
// Playing: every move renders each item at its own local time (the sequence's time minus the
// item's start), in start order forwards and in reverse order backwards, so no time is lost at
// item boundaries: the time one tween did not use goes to the next in the same frame. An item's
// start values are read when the playhead first reaches it, so an appended move starts where the
// one before it ended. Callbacks fire once each time the playhead passes their time, in time
// order (insertion order for equal times), in either direction. Jumps (Goto, Complete) do not
// fire the callbacks inside. Restart loops put the items back to their start silently; Yoyo
// loops play the timeline backwards on odd loops.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

class Sequence final : public Tween {
public:
    explicit Sequence(TweenManager& manager);
    ~Sequence() override;

    // Each returns false (after a log line naming the fix) when the sequence or the tween refuses.
    bool Append(const std::shared_ptr<Tween>& tween);
    bool Join(const std::shared_ptr<Tween>& tween);
    bool Insert(double atSeconds, const std::shared_ptr<Tween>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(double atSeconds, Callback callback);

    std::size_t ItemCount() const { return mItems.size(); }

protected:
    void CaptureStart() override {}
    void Render(double from, double to, CallbackScope scope) override;
    void OnKilled() override;
    void OnRewound() override { mAtStart = true; }

private:
    struct Item {
        double start;
        double length;                 // the tween's loops (0 for callbacks)
        std::shared_ptr<Tween> tween;  // or nullptr for a callback
        Callback callback;
    };
    static constexpr int MAX_LOOPS_PER_MOVE = 100;

    bool CanBuild(const char* action) const;
    bool AddTween(const std::shared_ptr<Tween>& tween, double at, const char* action);
    void AddItem(Item item);
    // Moves the timeline (one loop's local time, 0 .. duration) from `a` to `b`. `includeEdge`
    // fires callbacks sitting exactly at `a` (a fresh pass from the start).
    void RenderTimeline(double a, double b, CallbackScope scope, bool includeEdge, unsigned generation);
    void RenderChild(Item& item, double time, CallbackScope scope);
    // Renders within one loop; odd Yoyo loops run the timeline backwards.
    void RenderLoop(double loop, double fromLocal, double toLocal, CallbackScope scope, bool includeEdge,
                    unsigned generation);
    double TimelineAt(double loop, double local) const;
    void RenderForwards(double from, double to, CallbackScope scope, unsigned generation);
    void RenderBackwards(double from, double to, CallbackScope scope, unsigned generation);

    std::vector<Item> mItems;  // by start time; equal starts keep insertion order
    double mLastInsertTime = 0.0;
    bool mAtStart = true;  // the playhead rests at the start: callbacks at 0 fire on the next pass
};

}  // namespace platform
