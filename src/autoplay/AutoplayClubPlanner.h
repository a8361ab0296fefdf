#pragma once
// What the autoplay bot wants next in the idle club, as a player sees it: the money lying on the
// floor first (unit piles and tip notes, nearest first), then the tip box when it holds enough to
// be worth a video, then the dolls it carries into bought units that have none (or a dead one),
// then the units on offer that the money pays for, and last the way out to the next run.
//
// It reads the club's objects (where they stand, what is shown) and the bot's view (unit states,
// money, dolls carried, the tip box's value); it never acts. Goals within reach of the way out are
// left alone (walking to them could leave the club by accident).
//
// Lifetime: Refresh at the start of each club visit; the club's objects it keeps live as long as
// the game scene, which outlives a visit. Main loop only.
#include <functional>
#include <optional>
#include <vector>

#include "autoplay/BotView.h"
#include "platform/math/Vector3.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform
class CollectibleIdleMoney;
class CollectibleTipBoxMoney;
class TipBox;
class UnitBase;

namespace app {

struct ClubGoal {
    // In the order the bot goes for them (piles and notes alike: nearest first).
    enum class Kind { Money, TipNote, TipBox, DropDoll, BuyUnit, Exit };
    Kind What = Kind::Exit;
    platform::Vector3 At;         // world position (only x and z matter)
    platform::Vector3 Local;      // the thing's place in its parent (the club moves with the finish)
    int UnitId = -1;              // DropDoll, BuyUnit
    const void* Thing = nullptr;  // the piece, unit, box or trigger: tells goals apart

    bool SameAs(const ClubGoal& other) const { return What == other.What && Thing == other.Thing; }
    // The same goal where it was: money that lies where it could not be reached is still there.
    bool SameAndUnmoved(const ClubGoal& other) const;
    // Money on the floor (piles and notes).
    bool OnTheFloor() const { return What == Kind::Money || What == Kind::TipNote; }
};

class AutoplayClubPlanner {
public:
    // The tip box is claimed from this much on (three levels' tips with the built-in tuning).
    static constexpr int TIP_WORTH_CLAIMING = 300;
    // Goals nearer than this to the way out are not gone for (metres).
    static constexpr float EXIT_KEEP_AWAY = 2.0f;

    explicit AutoplayClubPlanner(platform::Engine& engine) : mEngine(engine) {}

    // Finds the club's objects again (a new visit).
    void Refresh();
    // Every goal that is open now, in the bot's order of preference within each kind (nearest
    // first is decided by Choose).
    std::vector<ClubGoal> OpenGoals(const BotView& state) const;
    // The first kind that has an open goal not given up (the same thing, not moved since), and of
    // that kind the nearest to `from`.
    static std::optional<ClubGoal> Choose(const std::vector<ClubGoal>& open, const platform::Vector3& from,
                                          const std::vector<ClubGoal>& givenUp);
    // The goal is still among the open ones.
    static bool StillOpen(const ClubGoal& goal, const std::vector<ClubGoal>& open);
    // Tip notes are in the air (thrown, not landed yet): worth waiting for.
    bool NotesInTheAir() const;
    // A way out has fired: the club is being left.
    bool Leaving() const;
    // The overdog's world position as the dump shows it.
    static std::optional<platform::Vector3> OverdogAt(const BotView& state);

private:
    bool NearExit(const platform::Vector3& at) const;
    void AddMoney(std::vector<ClubGoal>& goals) const;
    void AddUnits(const BotView& state, std::vector<ClubGoal>& goals) const;
    void AddTipBox(const BotView& state, std::vector<ClubGoal>& goals) const;
    void AddExits(std::vector<ClubGoal>& goals) const;

    platform::Engine& mEngine;
    std::vector<UnitBase*> mUnits;
    std::vector<CollectibleIdleMoney*> mPiles;
    std::vector<CollectibleTipBoxMoney*> mNotes;
    TipBox* mTipBox = nullptr;
    // The ways out to the next run: the club's exit and the finish platform's next-level trigger,
    // whichever the scene has.
    struct Exit {
        const platform::Transform* At = nullptr;
        std::function<bool()> Fired;
    };
    std::vector<Exit> mExits;
};

}  // namespace app
