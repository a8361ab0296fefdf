/*
 * Judges a level from its data alone and collects every finding in one problem list, without
 * stopping at the first. The ground and placement checks compare shapes directly. The line check
 * sweeps along z instead: hazards, repairs and door rows become events sorted by their near edge,
 * and for each event the doll's possible sideways positions are first widened by steering, then
 * changed by what stands there. What remains at the track's end tells whether a perfect run and a
 * failed run are both possible. Positions are kept in narrow bins, so the result is exact only to
 * about one bin.
 */
#include "levels/LevelPlayability.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>

#include "finish/FinishDoorLayout.h"
#include "levels/LevelElements.h"

namespace {

using P = LevelPlayability;

// Sideways resolution in metres. Steering is rounded down to whole bins, so a reach below 0.05 m
// counts as none.
constexpr float BIN = 0.05f;
// The head or pelvis (about this round) touching a door's volume fires it.
constexpr float DOOR_REACH = 0.15f;
// Marks a bin that no line reaches; mWorst uses the negative. A quarter of the int range leaves
// room to add losses without overflow.
constexpr int UNREACHABLE = std::numeric_limits<int>::max() / 4;

std::string Metres(float value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value;
    std::string s = text.str();
    // A value such as -0.04 rounds to "-0.0", which would look odd in a message.
    return s == "-0.0" ? "0.0" : s;
}

// The ground piece under z (the widest when pieces overlap), or nullptr.
const GroundPiece* GroundAt(const LevelData& level, float z) {
    const GroundPiece* found = nullptr;
    // Position.z is a piece's far end: at z 20 with Length 20 it covers 0 to 20. The 1 mm of
    // tolerance at both ends lets a z exactly on a seam find a piece. Between equal widths the
    // earlier one in the list wins.
    for (const GroundPiece& piece : level.Ground)
        if (z >= piece.At.Position.z - piece.Length - 1e-3f && z <= piece.At.Position.z + 1e-3f &&
            (!found || piece.Width > found->Width))
            found = &piece;
    return found;
}

// Walks the pieces by their start and compares each with the piece that reaches farthest so far,
// not simply with the one sorted before it. The doll's start is tested last.
void CheckGround(const LevelData& level, std::vector<LevelProblem>& problems) {
    // Indices are sorted rather than pieces, so that each path still names the piece's place in
    // the level's own list.
    std::vector<std::size_t> order(level.Ground.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const GroundPiece& pa = level.Ground[a];
        const GroundPiece& pb = level.Ground[b];
        return pa.At.Position.z - pa.Length < pb.At.Position.z - pb.Length;
    });
    float reached = -std::numeric_limits<float>::max();
    const GroundPiece* last = nullptr;
    for (std::size_t i : order) {
        const GroundPiece& piece = level.Ground[i];
        const float start = piece.At.Position.z - piece.Length;
        const std::string path = "ground[" + std::to_string(i) + "]";
        // With ground reached to z 20, a start at 20.04 passes as a seam, while 20.3 is reported
        // as a gap of 0.3 m.
        if (last && start > reached + P::GROUND_GAP)
            problems.push_back({path, "starts at z " + Metres(start) + ", " + Metres(start - reached) +
                                          " m after the ground before it ends (z " + Metres(reached) +
                                          "): the track has a gap"});
        // Runs even after a gap was reported, so one piece can give two problems. Example: a piece
        // 4 m wide at x 0 spans -2 to 2; the next, as wide, at x 3.5 spans 1.5 to 5.5, which
        // shares 0.5 m and is reported. Pieces that do not meet sideways give a negative width,
        // printed as 0.0.
        if (last) {
            const float left =
                std::max(piece.At.Position.x - piece.Width / 2, last->At.Position.x - last->Width / 2);
            const float right =
                std::min(piece.At.Position.x + piece.Width / 2, last->At.Position.x + last->Width / 2);
            if (right - left < P::MIN_OVERLAP)
                problems.push_back({path, "meets the ground before it only " +
                                              Metres(std::max(0.0f, right - left)) +
                                              " m wide sideways (at least " + Metres(P::MIN_OVERLAP) +
                                              " m): the doll cannot run on"});
        }
        // A short piece lying within ground already covered does not become the one to compare
        // with; the longer piece still carries the track on.
        if (piece.At.Position.z > reached) {
            reached = piece.At.Position.z;
            last = &piece;
        }
    }
    const GroundPiece* start = GroundAt(level, level.DollStart.Position.z);
    // Only the doll's middle is tested here; her half width does not count.
    if (!start || std::fabs(level.DollStart.Position.x - start->At.Position.x) > start->Width / 2)
        problems.push_back(
            {"dollStart", "is not on the ground (z " + Metres(level.DollStart.Position.z) + ")"});
}

std::string Describe(const PlacedElement& e) {
    return std::string("the ") + LevelElements::Name(e.Kind) + " at x " + Metres(e.X) + ", z " + Metres(e.Z);
}

// Tests each track element for ground below it, for room at the sides and for distance to the
// finish. An element can fail both of the last two.
void CheckPlacement(const LevelData& level, const std::vector<PlacedElement>& elements,
                    std::vector<LevelProblem>& problems) {
    const float end = level.TrackEndZ();
    for (const PlacedElement& e : elements) {
        if (!e.OnTrack) continue;
        const GroundPiece* ground = GroundAt(level, e.Z);
        if (!ground) {
            problems.push_back({e.Path, Describe(e) + " has no ground under it"});
            // Without a piece there are no side edges to compare with, so the finish test is left
            // out as well.
            continue;
        }
        // A laser's beam reaches past the rails by design; its post stands on the track.
        const float reach = e.Kind == ElementKind::Laser ? 0.0f : e.HalfWidth;
        const float half = ground->Width / 2;
        // Allows 5 cm over the edge. On ground 4 m wide at x 0, an element of half width 0.5
        // passes at x 1.5 (2.0) and is reported at x 1.6 (2.1).
        if (std::fabs(e.X - ground->At.Position.x) + reach > half + 0.05f)
            problems.push_back({e.Path, Describe(e) +
                                            " stands off the side of the track (its ground reaches x " +
                                            Metres(ground->At.Position.x - half) + " to " +
                                            Metres(ground->At.Position.x + half) + ")"});
        // The far edge counts, not the middle: with the track ending at z 100, an element at 98.8
        // with half depth 0.3 reaches 99.1, past the limit of 99.
        if (e.Z + e.HalfDepth > end - P::FINISH_MARGIN)
            problems.push_back({e.Path, Describe(e) + " is not before the finish: the track ends at z " +
                                            Metres(end) + " and the finish follows it (leave " +
                                            Metres(P::FINISH_MARGIN) + " m)"});
    }
}

// Lines down the track, sideways position in bins: for each bin the fewest and the most body parts
// a line ending there has lost.
class Lines {
public:
    // The bins span the sides of all ground pieces and x 0, since both edges start from 0. At
    // first only the bin under the doll's start is reachable, with nothing lost.
    explicit Lines(const LevelData& level) : mLevel(level) {
        float left = 0, right = 0;
        for (const GroundPiece& piece : level.Ground) {
            left = std::min(left, piece.At.Position.x - piece.Width / 2);
            right = std::max(right, piece.At.Position.x + piece.Width / 2);
        }
        mLeft = left;
        // One bin more than the number of steps, so both edges have one: 4 m of width gives 80
        // steps and 81 bins.
        const int bins = std::max(1, static_cast<int>(std::ceil((right - left) / BIN)) + 1);
        mBest.assign(bins, UNREACHABLE);
        mWorst.assign(bins, -UNREACHABLE);
        mFreeZ = level.DollStart.Position.z;
        const int start = Bin(level.DollStart.Position.x);
        mBest[start] = 0;
        mWorst[start] = 0;
    }

    float X(int bin) const { return mLeft + BIN * static_cast<float>(bin); }
    int Bin(float x) const {
        // Positions beyond the ground are clamped to the edge bins. That is why the loops over a
        // span test X(b) again before they use a bin.
        return std::clamp(static_cast<int>(std::lround((x - mLeft) / BIN)), 0,
                          static_cast<int>(mBest.size()) - 1);
    }
    // mBest and mWorst are always marked unreachable together, so testing one is enough.
    bool Reachable(int bin) const { return mBest[bin] < UNREACHABLE; }
    float SteerReach() const { return mLastReach; }

    // She runs on to z, steering as far as she can, and stays on the ground there.
    void RunTo(float z) {
        // Steering counts from the end of the last hold or from the last event, whichever is
        // later. A hold until z 11 and an event at z 15 leave 4 m; an event within the hold leaves
        // 0, and each line stays in its bin.
        const float free = std::max(0.0f, z - std::max(mFreeZ, mZ));
        mLastReach = free * P::STEER_SPEED / P::RUN_SPEED;
        // Rounded down so that no line is credited with more than she can steer: 0.32 m gives 6
        // bins, or 0.30 m.
        const int radius = static_cast<int>(std::floor(mLastReach / BIN));
        // New lists are filled from the old ones; writing in place would let a line spread on from
        // bins it had only just reached.
        std::vector<int> best(mBest.size(), UNREACHABLE), worst(mBest.size(), -UNREACHABLE);
        const GroundPiece* ground = GroundAt(mLevel, z);
        for (int b = 0; b < static_cast<int>(mBest.size()); ++b) {
            // Her whole width must fit: on ground 4 m wide her middle stays within 1.68 m of its
            // centre. Only the piece at z itself is asked, and where there is none no bin is ruled
            // out.
            if (ground && std::fabs(X(b) - ground->At.Position.x) > ground->Width / 2 - P::DOLL_HALF_WIDTH)
                continue;
            for (int from = std::max(0, b - radius); from <= std::min<int>(mBest.size() - 1, b + radius);
                 ++from) {
                best[b] = std::min(best[b], mBest[from]);
                worst[b] = std::max(worst[b], mWorst[from]);
            }
        }
        mBest = std::move(best);
        mWorst = std::move(worst);
        mZ = std::max(mZ, z);
    }

    // Lines through [left, right] change their losses: a hazard +1, a repair -1 (none below 0).
    void Touch(float left, float right, int change) {
        for (int b = Bin(left); b <= Bin(right); ++b) {
            if (X(b) < left - 1e-4f || X(b) > right + 1e-4f || !Reachable(b)) continue;
            // Because of the floor at 0 the order matters: a hazard and then a repair leaves 0
            // lost, but a repair and then a hazard leaves 1.
            mBest[b] = std::max(0, mBest[b] + change);
            mWorst[b] = std::max(0, mWorst[b] + change);
        }
    }

    // Lines through a door end up under `alignX` (the door's middle, or where the row stands her),
    // and she does not steer again before `freeZ`. Lines beside every door run on as they were.
    void TakeDoor(float left, float right, float alignX) {
        // Gathers the lines within the door into one bin that keeps the smallest and the largest
        // loss. Bins with losses 0 to 2 and 1 to 3 become a single bin with 0 to 3.
        int best = UNREACHABLE, worst = -UNREACHABLE;
        for (int b = Bin(left); b <= Bin(right); ++b) {
            if (X(b) < left - 1e-4f || X(b) > right + 1e-4f || !Reachable(b)) continue;
            best = std::min(best, mBest[b]);
            worst = std::max(worst, mWorst[b]);
            mBest[b] = UNREACHABLE;
            mWorst[b] = -UNREACHABLE;
        }
        if (best == UNREACHABLE) return;
        const int to = Bin(alignX);
        // Merged rather than overwritten, because the doors of a skill row all end in the same
        // bin.
        mBest[to] = std::min(mBest[to], best);
        mWorst[to] = std::max(mWorst[to], worst);
    }
    // Lines outside [left, right] are led by the row's wings into the door at that edge.
    void LeadInto(float left, float right, float leftDoorX, float rightDoorX) {
        for (int b = 0; b < static_cast<int>(mBest.size()); ++b) {
            // The door middles lie inside [left, right], so a line that has just been moved is not
            // moved again later in the loop.
            if (!Reachable(b) || (X(b) >= left - 1e-4f && X(b) <= right + 1e-4f)) continue;
            const int to = Bin(X(b) < left ? leftDoorX : rightDoorX);
            mBest[to] = std::min(mBest[to], mBest[b]);
            mWorst[to] = std::max(mWorst[to], mWorst[b]);
            mBest[b] = UNREACHABLE;
            mWorst[b] = -UNREACHABLE;
        }
    }
    // A shorter hold cannot cut a longer one: a resize at z 10 holds to 14, and a row at z 12
    // asking for 13 leaves it at 14.
    void HoldUntil(float z) { mFreeZ = std::max(mFreeZ, z); }

    bool AnyReachableOutside(float left, float right) const {
        for (int b = 0; b < static_cast<int>(mBest.size()); ++b)
            if (Reachable(b) && (X(b) < left - 1e-4f || X(b) > right + 1e-4f)) return true;
        return false;
    }
    bool AnyReachableIn(float left, float right) const {
        for (int b = Bin(left); b <= Bin(right); ++b)
            if (Reachable(b) && X(b) >= left - 1e-4f && X(b) <= right + 1e-4f) return true;
        return false;
    }
    // Gives UNREACHABLE when no bin is left, and MostLost then gives -UNREACHABLE; the caller must
    // allow for both.
    int FewestLost() const { return *std::min_element(mBest.begin(), mBest.end()); }
    int MostLost() const { return *std::max_element(mWorst.begin(), mWorst.end()); }

private:
    // Held by reference: the level must outlive this object.
    const LevelData& mLevel;
    float mLeft = 0;
    // Starts at the lowest value, so that mFreeZ, the doll's start, decides the first steering
    // distance.
    float mZ = -std::numeric_limits<float>::max();
    float mFreeZ = 0;
    float mLastReach = 0;
    std::vector<int> mBest, mWorst;
};

// Where the row puts her and how long it holds her.
struct RowEffect {
    bool StandsAtRow = false;  // a skill row stands her at its PlayerPos
    float StandX = 0;
    float HoldZ = 0;
};

RowEffect EffectOf(const LevelData& level, const PlacedElement& door) {
    RowEffect effect;
    effect.HoldZ = door.Z + P::ROW_HOLD;
    if (door.Kind == ElementKind::ResizerDoor) effect.HoldZ = door.Z + P::RESIZE_HOLD;
    if (door.Kind == ElementKind::SkillDoor) {
        const std::size_t open = door.Row.find('['), close = door.Row.find(']');
        // The row's index is the number between the brackets of its name, so "[2]" picks the third
        // skill selector. A missing number or an index out of range throws.
        const std::size_t row = std::stoul(door.Row.substr(open + 1, close - open - 1));
        const SkillSelectorRowData& data = level.SkillSelectors.at(row);
        effect.StandsAtRow = true;
        // PlayerPos is an offset from the row. With the row at z 30 and an offset of 2, the hold
        // ends at z 33.
        effect.StandX = data.At.Position.x + data.PlayerPos.Position.x;
        effect.HoldZ = data.At.Position.z + data.PlayerPos.Position.z + P::ROW_HOLD;
    }
    return effect;
}

void CheckLines(const LevelData& level, const std::vector<PlacedElement>& elements,
                std::vector<LevelProblem>& problems) {
    // Everything that changes her line or her body, by z; the doors of a row together.
    std::map<std::string, std::vector<const PlacedElement*>> rows;
    // Each event is the z of a near edge with what acts there: one hazard or repair, or all doors
    // of a row. The pointers lead into `elements`, which must stay unchanged meanwhile.
    std::vector<std::pair<float, std::vector<const PlacedElement*>>> events;
    for (const PlacedElement& e : elements) {
        if (!e.OnTrack) continue;
        if (LevelElements::IsDoor(e.Kind)) {
            rows[e.Row].push_back(&e);
        } else if (LevelElements::IsHazard(e.Kind) || LevelElements::IsRepair(e.Kind)) {
            events.push_back({e.Z - e.HalfDepth, {&e}});
        }
    }
    // The row's first listed door gives the z for all of them.
    for (auto& [name, doors] : rows) events.push_back({doors.front()->Z - doors.front()->HalfDepth, doors});
    // Door rows were added last, so the stable sort puts a hazard or repair before a row that
    // starts at the same z.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    Lines lines(level);
    int hazards = 0;
    for (const auto& [z, group] : events) {
        lines.RunTo(z);
        const PlacedElement& first = *group.front();
        if (LevelElements::IsDoor(first.Kind)) {
            for (const PlacedElement* door : group) {
                const float left = door->X - door->HalfWidth - DOOR_REACH,
                            right = door->X + door->HalfWidth + DOOR_REACH;
                // Tested for the whole group before any line is moved, so being led in by a wing
                // does not count as reaching a door.
                if (!lines.AnyReachableIn(left, right))
                    problems.push_back({door->Path, Describe(*door) +
                                                        " cannot be reached: she steers at most " +
                                                        Metres(lines.SteerReach()) +
                                                        " m sideways before it from where she can be"});
            }
            const RowEffect effect = EffectOf(level, first);
            if (group.size() >= 2) {
                // Wings beside a row of two or more doors lead a doll running beside it into the
                // outer door (GateBuilder).
                const auto [leftDoor, rightDoor] = std::minmax_element(
                    group.begin(), group.end(), [](const auto* a, const auto* b) { return a->X < b->X; });
                // Must come before TakeDoor, so that lines led in from the side are gathered and
                // aligned with those already in the outer door.
                lines.LeadInto((*leftDoor)->X - (*leftDoor)->HalfWidth - DOOR_REACH,
                               (*rightDoor)->X + (*rightDoor)->HalfWidth + DOOR_REACH, (*leftDoor)->X,
                               (*rightDoor)->X);
            }
            for (const PlacedElement* door : group)
                lines.TakeDoor(door->X - door->HalfWidth - DOOR_REACH, door->X + door->HalfWidth + DOOR_REACH,
                               effect.StandsAtRow ? effect.StandX : door->X);
            // Takes effect at the next RunTo, which starts her steering from here.
            lines.HoldUntil(effect.HoldZ);
        } else if (LevelElements::IsHazard(first.Kind)) {
            ++hazards;
            const float left = first.X - first.HalfWidth - P::DOLL_HALF_WIDTH;
            const float right = first.X + first.HalfWidth + P::DOLL_HALF_WIDTH;
            // Widened by the doll's half width, a hazard at x 0 with half width 0.5 blocks -0.82
            // to 0.82. If no reachable bin lies outside, it is reported, and Touch still counts it
            // so the sweep can go on.
            if (!lines.AnyReachableOutside(left, right))
                problems.push_back(
                    {first.Path,
                     Describe(first) + " cannot be passed: it covers every place she can be there"});
            lines.Touch(left, right, 1);
        } else {
            lines.Touch(first.X - first.HalfWidth - P::DOLL_HALF_WIDTH,
                        first.X + first.HalfWidth + P::DOLL_HALF_WIDTH, -1);
        }
    }
    lines.RunTo(level.TrackEndZ());
    const int fewest = lines.FewestLost(), most = lines.MostLost();
    // UNREACHABLE means that no line got to the end, so there is no loss to name.
    if (fewest > 0 && fewest < UNREACHABLE)
        problems.push_back(
            {"", "no line keeps every body part: the best one still loses " + std::to_string(fewest)});
    // Four losses at most are reported and five pass. The max with 0 keeps the marker for "no
    // line" out of the text.
    if (most < P::BODY_PARTS)
        problems.push_back({"", "cannot be failed: the most careless line meets " +
                                    std::to_string(std::max(0, most)) + " hazard" + (most == 1 ? "" : "s") +
                                    " (of " + std::to_string(hazards) + "); losing " +
                                    std::to_string(P::BODY_PARTS) + " body parts ends a run"});
}

}  // namespace

namespace {

// A skill listed beyond the platform's doors would never be offered.
void CheckFinish(const LevelData& level, std::vector<LevelProblem>& problems) {
    const std::size_t listed = level.Finish.SkillType.size();
    // A list exactly as long as the number of doors is fine, and with the skill doors switched off
    // its length does not matter.
    if (!level.Finish.IsSkillDoorActive || listed <= FinishDoorLayout::MOST_DOORS) return;
    problems.push_back({"finish.skillType", "lists " + std::to_string(listed) +
                                                " finish skills; the finish platform has " +
                                                std::to_string(FinishDoorLayout::MOST_DOORS) +
                                                " doors, so the skills after the first " +
                                                std::to_string(FinishDoorLayout::MOST_DOORS) +
                                                " never appear"});
}

}  // namespace

// The order of the checks is the order of the problems in the result; an empty list means none was
// found.
std::vector<LevelProblem> LevelPlayability::Check(const LevelData& level) {
    std::vector<LevelProblem> problems;
    CheckGround(level, problems);
    const std::vector<PlacedElement> elements = LevelElements::List(level);
    CheckPlacement(level, elements, problems);
    CheckLines(level, elements, problems);
    CheckFinish(level, problems);
    return problems;
}
