#pragma once
// A player that plays the game by itself (--autoplay): it looks at the game as the state dump
// shows it (BotView, a typed copy of the few members it reads), plus the active level's layout and where the club's way out stands, and answers with
// the same finger and joystick input a script pushes (ScriptActions), never by calling game code.
//
//   menu     a swipe up the screen (or a tap, for the tap mechanics) starts the run
//   run      one finger stays down and slides sideways toward a target x, chosen by looking
//            ahead over the level's elements: away from lasers and saws, onto repair bags once
//            she has lost parts, onto money lines, and through the door of a row that leaves her
//            farthest from the next hazard
//   result   the claim button when a claim is on offer every other level, else "No, thanks";
//            the replay button after a failed run
//   club     the joystick walks the overdog over the money lying about, onto the tip box to claim
//            it when it is worth a video, into bought units without a living doll to drop the
//            dolls it carries, onto the units on offer that the money pays for, and out by the
//            way to the next run (AutoplayClubVisit)
//   ads      a rewarded video is watched to its end; an interstitial is closed with its close
//            button after a look
//
// Deterministic: its choices depend only on the state it reads and the seed (which door of a row
// when two are equally safe), so a headless run with a seed repeats exactly.
//
// Call rules: Update once before every frame, on the frame thread. The engine and the actions
// must outlive the bot.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplayClubVisit.h"
#include "autoplay/BotView.h"
#include "autoplay/AutoplayFinger.h"
#include "script/ScriptActions.h"
#include "platform/math/Vector2.h"

namespace platform {
class Engine;
}
struct LevelData;

namespace app {

class AutoplayBot {
public:
    // levels: end once that many levels are completed and the next run is set up (0: never).
    AutoplayBot(platform::Engine& engine, ScriptActions& actions, std::uint64_t seed, int levels);

    // Reads the state (what the host's view shows) and pushes the input for the coming frame.
    void Update(const BotView& state);

    // The asked-for number of levels is completed and the next run is set up, or the bot gave up.
    bool Done() const { return mDone; }
    // Why the bot stopped before its levels were done (a level that cannot be played, such as one
    // whose file has a problem); empty while it plays or after it finished.
    const std::string& GaveUp() const { return mGaveUp; }
    // What the bot saw, for the dump: "levelsCompleted", "finishHp" (the doll's hp as each finish
    // line was crossed), "lowestMoney" (the least money any frame showed; null before the game's),
    // then "levelsFailed", "adsClosed", the club's tallies (AutoplayClubVisit::Describe) and
    // "gaveUp" (GaveUp, null while it has not).
    nlohmann::ordered_json Describe() const;

private:
    bool WatchFullScreenAd();
    void StartFromMenu(const BotView& state);
    void Steer(const BotDollView& doll);
    void LiftFinger();
    void AnswerResult(const BotResultView& result);
    void NoteFinish(const BotView& state);
    // True (and the bot done) when the run being set up cannot be played: its level has no content.
    bool GiveUpOnUnplayableLevel(const BotView& state);

    // The x (world) the doll should head for, looking ahead from the level-space z with her
    // middle at level-space x `fromX`; a hurt doll (parts lost) goes for repair bags before money.
    float ChooseTargetX(const LevelData& level, float levelZ, float fromX, float offsetX, bool hurt);
    const LevelData* ActiveLevel() const;

    // The stretch across the track a laser beam or saw blade would cut her in, at level z.
    struct HazardStretch {
        float Lo = 0.0f;
        float Hi = 0.0f;
        float Z = 0.0f;
    };
    const std::vector<HazardStretch>& HazardsOf(const LevelData& level);

    platform::Engine& mEngine;
    ScriptActions& mActions;
    std::uint64_t mSeed;
    int mLevelsWanted;

    AutoplayFinger mFinger;
    AutoplayClubVisit mClub;
    bool mInClub = false;
    int mAdFrames = 0;  // frames the full-screen ad on screen has been there
    int mAdsClosed = 0;
    int mCooldown = 0;  // frames before the next menu or panel decision
    bool mFingerDown = false;
    float mFingerX = 0.0f;   // reference pixels while steering
    bool mClaimNext = true;  // alternate claim and the plain reward
    bool mResultSeen = false;
    bool mFinishNoted = false;
    std::optional<float> mOffsetZ;  // world z minus level z, from the doll's start
    const LevelData* mHazardsLevel = nullptr;  // the level mHazards was worked out for
    std::vector<HazardStretch> mHazards;
    int mLevelsCompleted = 0;
    int mLevelsFailed = 0;
    int mLevelAtResult = 0;  // the level number the last won result panel named
    std::optional<long long> mLowestMoney;
    bool mDone = false;
    std::string mGaveUp;
    nlohmann::ordered_json mFinishHp = nlohmann::ordered_json::array();
};

}  // namespace app
