// A doll nobody steers keeps the line a gate gave her: the real doll runs into a real row on the
// virtual clock, the door slides her under it, and once the door lets go she runs on at the door's
// x. (A pelvis turned round by a breasts resize used to spin back and slide her to the track's
// edge; a body released the moment it arrived was pulled back towards where it came from.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GateFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {

enum class Row { BreastsResizer, HipsResizer, Clothes, Hair };

const char* Name(Row row) {
    switch (row) {
        case Row::BreastsResizer:
            return "breasts resizer";
        case Row::HipsResizer:
            return "hips resizer";
        case Row::Clothes:
            return "clothes";
        case Row::Hair:
            return "hair";
    }
    return "?";
}

// Two doors 1.6 apart, the left one 0.7 left of the doll's line, as on the game's tracks.
void AddRow(LevelData& level, Row row) {
    const std::vector<LevelAnchor> anchors = {{{-0.7f, 0, 0}, {}}, {{0.9f, 0, 0}, {}}};
    const LevelAnchor at{{0, 0, 5}, {}};
    switch (row) {
        case Row::BreastsResizer:
        case Row::HipsResizer:
            level.BodyResizerDoors.push_back(
                {at,
                 row == Row::BreastsResizer ? SizableArea::Breasts : SizableArea::Hips,
                 anchors,
                 {BodyPartSize::Large, BodyPartSize::Large}});
            break;
        case Row::Clothes:
            level.ClothesChangerDoors.push_back({at, anchors, {ClothType::RedDress, ClothType::RedDress}});
            break;
        case Row::Hair:
            level.HairSelectorDoors.push_back(
                {at, anchors, {HairType::topuz_sac, HairType::topuz_sac}, {}, {}});
            break;
    }
}

TEST(GateLineRunTest, AfterTheDoorLetsGoTheUnsteeredDollRunsOnAtTheDoorsX) {
    constexpr float RUN_AFTER_RELEASE = 6.0f;  // metres watched once the whole body is loose again
    constexpr float TOLERANCE = 0.1f;
    for (Row row : {Row::BreastsResizer, Row::HipsResizer, Row::Clothes, Row::Hair}) {
        SCOPED_TRACE(Name(row));
        GateFixture f;
        AddRow(f.level, row);
        LevelPrefab& prefab = f.Build();
        std::vector<GateDoor*> doors = f.Doors(prefab);
        ASSERT_EQ(doors.size(), 2u);
        Player& p = *f.player;
        platform::Rigidbody& pelvis = *p.PelvisBody();
        f.gameManager->StartGame();  // the rag-doll goes loose; she runs a second later
        const double limit = f.engine.GetTime().GameTime() + 12.0;
        while (!doors[0]->Fired() && !doors[1]->Fired() && f.engine.GetTime().GameTime() < limit)
            f.engine.Step();
        ASSERT_TRUE(doors[0]->Fired()) << "the doll on the middle line enters the left door";
        const float doorX = doors[0]->GetTransform().Position().x;

        // Held (by the pelvis or whole) while the door works on her, then let go.
        bool held = false;
        while (!(held && !pelvis.IsKinematic() && p.SwipeEnabled) && f.engine.GetTime().GameTime() < limit) {
            f.engine.Step();
            held = held || pelvis.IsKinematic();
        }
        ASSERT_TRUE(held && !pelvis.IsKinematic()) << "the door held her and let her go";
        const float releasedAtZ = f.doll->GetTransform().Position().z;
        EXPECT_NEAR(p.Pelvis->Position().x, doorX, 0.02f) << "let go under the door";

        float worst = 0.0f;
        while (f.doll->GetTransform().Position().z < releasedAtZ + RUN_AFTER_RELEASE &&
               f.engine.GetTime().GameTime() < limit + 10.0) {
            f.engine.Step();
            worst = std::max(worst, std::abs(p.Pelvis->Position().x - doorX));
        }
        EXPECT_GE(f.doll->GetTransform().Position().z, releasedAtZ + RUN_AFTER_RELEASE) << "she ran on";
        EXPECT_LT(worst, TOLERANCE) << "she wandered off the door's line";
        EXPECT_NEAR(p.Pelvis->Position().x, doorX, TOLERANCE);
    }
}

}  // namespace
