#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/TestAdScreen.h"
#include "core/GameManager.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/LevelElements.h"
#include "levels/LevelManager.h"
#include "levels/LevelPlayability.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/services/TestAdNetwork.h"
#include "track/SkillDoor.h"

namespace app {

using Json = nlohmann::ordered_json;
using platform::Vector2;

namespace {

constexpr float REFERENCE_WIDTH = AutoplayFinger::REFERENCE_WIDTH;
// The result panel's buttons and the finger's resting place, in reference pixels.
const Vector2 NO_THANKS_POINT{540.0f, 320.0f};
const Vector2 CLAIM_POINT{540.0f, 540.0f};
const Vector2 TRY_AGAIN_POINT{540.0f, 620.0f};
const Vector2 PLAY_POINT{540.0f, 380.0f};
const Vector2 STEER_POINT{540.0f, 500.0f};
// A decision on the menu or a panel waits this long for the game to answer the last one.
constexpr int DECISION_FRAMES = 40;
// How far ahead along the track the bot looks, in metres, and how near a hazard must be to matter.
constexpr float LOOKAHEAD = 14.0f;
// Room kept between the doll's side and a laser beam or saw blade, beyond her own width.
constexpr float HAZARD_CLEARANCE = 0.08f;
// How far into the gap beside a hazard she aims, at most (a narrow gap: its middle).
constexpr float GAP_DEPTH = 0.3f;
// Hazards this close along the track count as one wall with gaps (two saws side by side).
constexpr float HAZARD_GROUP_DEPTH = 1.5f;
// The finger's slide per metre off target, per frame, and its largest slide (reference pixels).
constexpr float STEER_GAIN = 18.0f;
constexpr float STEER_MAX_SLIDE = 40.0f;
// A doll with every part has this many hit points.
constexpr int FULL_HP = 10;
// The finger is lifted and put back in the middle before it leaves the screen.
constexpr float FINGER_MARGIN = 120.0f;
// An interstitial is looked at this long before its close button is tapped; a rewarded video is
// closed with its button only if it is still there this long after its countdown ran out.
constexpr int INTERSTITIAL_LOOK_FRAMES = 60;
constexpr int REWARDED_OUTSTAYED_FRAMES = 10;

// A hazard or a prize across the track at level-space (x, z).
struct Feature {
    float X = 0.0f;
    float Z = 0.0f;
};

// Door positions of a gate row in level space (the row's rotation is ignored: rows stand square
// across the track).
template <typename Row>
std::vector<Feature> DoorsOf(const Row& row) {
    std::vector<Feature> doors;
    for (const LevelAnchor& door : row.DoorAnchors)
        doors.push_back({row.At.Position.x + door.Position.x, row.At.Position.z + door.Position.z});
    return doors;
}

}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, ScriptActions& actions, std::uint64_t seed, int levels)
    : mEngine(engine),
      mActions(actions),
      mSeed(seed),
      mLevelsWanted(levels),
      mFinger(engine, actions),
      mClub(engine, actions, mFinger) {}

Json AutoplayBot::Describe() const {
    Json out = {{"levelsCompleted", mLevelsCompleted},
                {"finishHp", mFinishHp},
                {"lowestMoney", mLowestMoney ? Json(*mLowestMoney) : Json()},
                {"levelsFailed", mLevelsFailed},
                {"adsClosed", mAdsClosed}};
    mClub.Describe(out);
    out["gaveUp"] = mGaveUp.empty() ? Json() : Json(mGaveUp);
    return out;
}

void AutoplayBot::Update(const BotView& state) {
    if (mDone) return;
    if (state.GameUp && (!mLowestMoney || state.Money < *mLowestMoney)) mLowestMoney = state.Money;
    if (mFinger.Busy()) {
        mFinger.Play();
        return;
    }
    if (WatchFullScreenAd()) return;
    if (mCooldown > 0) --mCooldown;
    NoteFinish(state);

    const bool idle = state.InMode(GameTypes::Idle);
    if (!idle && GiveUpOnUnplayableLevel(state)) return;
    const BotResultView& result = state.Result;
    if (!idle && mInClub) {
        mClub.Leave();
        mInClub = false;
    }
    if (result.Shown) {
        LiftFinger();
        if (!mResultSeen && result.Which == BotResultView::Page::Success) {
            ++mLevelsCompleted;
            mLevelAtResult = state.Level;
        } else if (!mResultSeen && result.Which == BotResultView::Page::Failure) {
            ++mLevelsFailed;
        }
        mResultSeen = true;
        AnswerResult(result);
        return;
    }
    mResultSeen = false;
    // The club's exit sets the next run up (its level number counts on) without the menu.
    if (mLevelsWanted > 0 && mLevelsCompleted >= mLevelsWanted && state.InMode(GameTypes::InGame) &&
        state.Level > mLevelAtResult) {
        LiftFinger();
        mDone = true;
        return;
    }
    if (idle) {
        LiftFinger();
        if (!mInClub) {
            mClub.Begin();
            mInClub = true;
        }
        mClub.Update(state);
        return;
    }
    if (state.MainMenuShown) {
        LiftFinger();
        StartFromMenu(state);
        return;
    }
    if (state.Interactable && state.Doll && state.Doll->Running) {
        Steer(*state.Doll);
    } else {
        LiftFinger();
    }
}

// A slot whose level file could not be read gets no doll: the run would wait for ever, and so
// would the menu's next start of the same level.
bool AutoplayBot::GiveUpOnUnplayableLevel(const BotView& state) {
    if (!state.ActiveSlotFailed) return false;
    LiftFinger();
    mGaveUp = "level " + std::to_string(state.Level) + " (slot " + std::to_string(state.ActiveSlot + 1) +
              ") has no content: its level file could not be used";
    mDone = true;
    return true;
}

void AutoplayBot::NoteFinish(const BotView& state) {
    const bool crossed = state.FinishCrossed;
    if (crossed && !mFinishNoted && state.Doll) {
        // Written as the dump's number it was read from: a real.
        mFinishHp.push_back(static_cast<double>(state.Doll->Hp));
        mFinishNoted = true;
    } else if (!crossed) {
        mFinishNoted = false;
    }
}

void AutoplayBot::StartFromMenu(const BotView& state) {
    if (mCooldown > 0) return;
    mCooldown = DECISION_FRAMES;
    mOffsetZ.reset();
    mHazardsLevel = nullptr;  // a level rebuilt in place may come back at the same address
    // Swipe-started runs take an upward swipe; the other mechanics a tap on the play button.
    if (state.SwipeMechanic) {
        mFinger.Swipe({540.0f, 600.0f}, {540.0f, 1200.0f}, 12);
    } else {
        mFinger.Tap(PLAY_POINT);
    }
}

void AutoplayBot::LiftFinger() {
    if (!mFingerDown) return;
    mActions.PointerUp(mFinger.ToScreen({mFingerX, STEER_POINT.y}));
    mFingerDown = false;
}

const LevelData* AutoplayBot::ActiveLevel() const {
    const auto* game = mEngine.FindObjectOfType<GameManager>();
    if (!game || !game->LevelManager) return nullptr;
    const Level* level = game->LevelManager->GetActivatedLevel();
    return level ? level->LoadedLevelPrefab.get() : nullptr;
}

// Every laser and saw as the stretch her middle must keep out of (their footprints are the ones the
// level checker uses: a laser's beam spans its posts, a sweeping one the whole sweep). Worked out
// once a level.
const std::vector<AutoplayBot::HazardStretch>& AutoplayBot::HazardsOf(const LevelData& level) {
    if (mHazardsLevel == &level) return mHazards;
    mHazardsLevel = &level;
    mHazards.clear();
    for (const PlacedElement& e : LevelElements::List(level)) {
        if (!LevelElements::IsHazard(e.Kind)) continue;
        const float reach = e.HalfWidth + LevelPlayability::DOLL_HALF_WIDTH + HAZARD_CLEARANCE;
        mHazards.push_back({e.X - reach, e.X + reach, e.Z});
    }
    return mHazards;
}

float AutoplayBot::ChooseTargetX(const LevelData& level, float levelZ, float fromX, float offsetX, bool hurt) {
    float halfWidth = 2.5f;
    for (const GroundPiece& piece : level.Ground)
        if (levelZ >= piece.At.Position.z - piece.Length && levelZ <= piece.At.Position.z)
            halfWidth = piece.Width * 0.5f;
    // Her middle keeps her own half width off the rails.
    const float edge = std::max(0.3f, halfWidth - LevelPlayability::DOLL_HALF_WIDTH - 0.05f);
    const auto ahead = [&](float z) { return z > levelZ - 0.5f && z < levelZ + LOOKAHEAD; };

    // The nearest hazards ahead (those standing about as far as the nearest one), if any.
    std::vector<HazardStretch> danger;
    float dangerZ = std::numeric_limits<float>::max();
    const std::vector<HazardStretch>& hazards = HazardsOf(level);
    for (const HazardStretch& h : hazards)
        if (ahead(h.Z)) dangerZ = std::min(dangerZ, h.Z);
    for (const HazardStretch& h : hazards)
        if (ahead(h.Z) && h.Z < dangerZ + HAZARD_GROUP_DEPTH) danger.push_back(h);
    // How far x lies from the nearest hazard's stretch: 0 inside it, larger the safer.
    const auto safety = [&](float x) {
        float least = std::numeric_limits<float>::max();
        for (const HazardStretch& h : danger) least = std::min(least, x < h.Lo ? h.Lo - x : x > h.Hi ? x - h.Hi : 0.0f);
        return least;
    };
    // Whether going from where she is to x crosses a hazard's stretch before she reaches it: a
    // sideways slide is slow, so a gap on the far side of a blade is not worth the trip.
    const auto crosses = [&](float x) {
        for (const HazardStretch& h : danger)
            if (std::min(x, fromX) < h.Hi && std::max(x, fromX) > h.Lo) return true;
        return false;
    };
    // The free x nearest `x` within the track (x itself when it is free), on her side of the
    // hazard when there is room there.
    const auto nearestFree = [&](float x) {
        if (safety(x) > 0.0f && !crosses(x)) return x;
        if (safety(fromX) > 0.0f) x = fromX;
        if (safety(x) > 0.0f) return x;
        float best = x;
        float bestDistance = std::numeric_limits<float>::max();
        for (const HazardStretch& h : danger)
            // Into the gap beside the stretch: a little way in, or its middle when it is narrow.
            for (float candidate : {h.Lo - std::min(GAP_DEPTH, (h.Lo + edge) / 2),
                                    h.Hi + std::min(GAP_DEPTH, (edge - h.Hi) / 2)}) {
                if (candidate < -edge || candidate > edge || safety(candidate) <= 0.0f) continue;
                if (std::fabs(candidate - x) < bestDistance) {
                    bestDistance = std::fabs(candidate - x);
                    best = candidate;
                }
            }
        return best;
    };
    const float dangerNear = danger.empty() ? std::numeric_limits<float>::max() : dangerZ;

    // The nearest row of doors ahead: the door farthest from the next hazard (ties by the seed).
    std::vector<std::vector<Feature>> rows;
    for (const auto& row : level.HairSelectorDoors) rows.push_back(DoorsOf(row));
    for (const auto& row : level.HairColorSelectorDoors) rows.push_back(DoorsOf(row));
    for (const auto& row : level.SkinToneSelectors) rows.push_back(DoorsOf(row));
    for (const auto& row : level.SkillSelectors) rows.push_back(DoorsOf(row));
    for (const auto& row : level.BodyResizerDoors) rows.push_back(DoorsOf(row));
    const std::vector<Feature>* nearestRow = nullptr;
    for (const auto& row : rows)
        if (!row.empty() && ahead(row.front().Z) && (!nearestRow || row.front().Z < nearestRow->front().Z))
            nearestRow = &row;

    float target = 0.0f;
    bool chosen = false;
    if (nearestRow && nearestRow->front().Z <= dangerNear) {
        std::size_t best = static_cast<std::size_t>(mSeed % nearestRow->size());
        for (std::size_t i = 0; i < nearestRow->size(); ++i)
            if (safety((*nearestRow)[i].X) > safety((*nearestRow)[best].X) + 0.01f) best = i;
        // The row comes before the hazard: its door first, the hazard once she is through.
        return std::clamp((*nearestRow)[best].X, -edge, edge) + offsetX;
    }
    if (hurt) {
        // A doll that has lost parts goes for the nearest repair bag ahead out of the hazard's way.
        const CollectibleBagData* bag = nullptr;
        for (const CollectibleBagData& candidate : level.CollectibleBags) {
            if (!ahead(candidate.At.Position.z) || safety(candidate.At.Position.x) <= 0.0f ||
                crosses(candidate.At.Position.x))
                continue;
            if (!bag || candidate.At.Position.z < bag->At.Position.z) bag = &candidate;
        }
        if (bag) {
            target = bag->At.Position.x;
            chosen = true;
        }
    }
    if (!chosen) {
        // The nearest money line ahead that is not in the hazard's way.
        const MoneyLineData* money = nullptr;
        for (const MoneyLineData& line : level.CollectibleMoneys) {
            const float endZ = line.At.Position.z + line.Spacing * static_cast<float>(line.Count - 1);
            if (endZ < levelZ || line.At.Position.z > levelZ + LOOKAHEAD) continue;
            if (safety(line.At.Position.x) <= 0.0f || crosses(line.At.Position.x)) continue;
            if (!money || line.At.Position.z < money->At.Position.z) money = &line;
        }
        if (money) {
            target = money->At.Position.x;
            chosen = true;
        }
    }
    // Round the hazard by the nearest gap.
    return nearestFree(std::clamp(target, -edge, edge)) + offsetX;
}

void AutoplayBot::Steer(const BotDollView& doll) {
    const float pelvisX = doll.PelvisX;
    const float rootX = doll.RootX;
    const float rootZ = doll.RootZ;
    const LevelData* level = ActiveLevel();
    float target = rootX;
    if (level) {
        if (!mOffsetZ) mOffsetZ = rootZ - level->DollStart.Position.z;
        // The root runs straight down the middle of the track; level x is measured from it.
        const bool hurt = doll.Hp < FULL_HP;
        const float offsetX = rootX - level->DollStart.Position.x;
        target = ChooseTargetX(*level, rootZ - *mOffsetZ, pelvisX - offsetX, offsetX, hurt);
    }
    // Finish doors: head for the nearest one once she is past the track's end.
    if (level && rootZ - *mOffsetZ > level->TrackEndZ()) {
        float bestZ = std::numeric_limits<float>::max();
        for (const auto* door : mEngine.FindObjectsOfType<SkillDoor>()) {
            const platform::Vector3 at = door->GetTransform().Position();
            if (at.z > rootZ && at.z < bestZ) {
                bestZ = at.z;
                target = at.x;
            }
        }
    }
    if (!mFingerDown) {
        mFingerX = STEER_POINT.x;
        mActions.PointerDown(mFinger.ToScreen({mFingerX, STEER_POINT.y}));
        mFingerDown = true;
        return;
    }
    const float slide = std::clamp((target - pelvisX) * STEER_GAIN, -STEER_MAX_SLIDE, STEER_MAX_SLIDE);
    if (std::fabs(slide) < 0.5f) return;
    const float next = mFingerX + slide;
    if (next < FINGER_MARGIN || next > REFERENCE_WIDTH - FINGER_MARGIN) {
        LiftFinger();  // put down again in the middle next frame
        return;
    }
    mFingerX = next;
    mActions.PointerMove(mFinger.ToScreen({mFingerX, STEER_POINT.y}));
}

void AutoplayBot::AnswerResult(const BotResultView& result) {
    if (mCooldown > 0) return;
    if (result.Replay) {
        mCooldown = DECISION_FRAMES;
        mFinger.Tap(TRY_AGAIN_POINT);
    } else if (result.Claim && mClaimNext) {
        mCooldown = DECISION_FRAMES * 3;  // a claim shows a video first
        mClaimNext = false;
        mFinger.Tap(CLAIM_POINT);
    } else if (result.Continue) {
        mCooldown = DECISION_FRAMES;
        mClaimNext = true;
        mFinger.Tap(NO_THANKS_POINT);
    }
}

// A full-screen ad takes every tap while it is open. True while one is on screen.
bool AutoplayBot::WatchFullScreenAd() {
    const platform::TestAdNetwork& network = platform::TestAdNetwork::Get(mEngine);
    const platform::FullScreenAd showing = network.Showing();
    if (showing == platform::FullScreenAd::None) {
        mAdFrames = 0;
        return false;
    }
    LiftFinger();
    ++mAdFrames;
    const bool closeNow = showing == platform::FullScreenAd::Interstitial
                              ? mAdFrames == INTERSTITIAL_LOOK_FRAMES
                              : network.SecondsLeft() <= 0.0 && mAdFrames > REWARDED_OUTSTAYED_FRAMES;
    if (closeNow) {
        mFinger.Tap(TestAdScreen::CLOSE_BUTTON_CENTRE);
        ++mAdsClosed;
        mAdFrames = 0;
    }
    return true;
}

}  // namespace app
