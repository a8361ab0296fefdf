// Money pieces in the game scene as the program builds it: each piece taken flies to the HUD's
// counter and adds to the player's money when it arrives.
#include <gtest/gtest.h>

#include "../doll/DollFixture.h"
#include "content/LevelContentBuilder.h"
#include "doll/PlayerManager.h"
#include "input/HudPanel.h"
#include "levels/LevelPrefab.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "track/CollectibleMoneys.h"
#include "ui/InterfaceFixture.h"

// Builds a level with ten pieces, passes a hand through each one twice and compares the money
// before and after. The total is read only once the flights have ended, because a piece counts as
// collected before its money arrives.
TEST(MoneyFlight, TenPiecesTakenOnTheTrackAddExactlyTenToThePlayersMoneyAndTheCounter) {
    GameOptionsContent options;
    options.UseCountdown = false;
    InterfaceFixture rig(options);
    ASSERT_NE(rig.game, nullptr);
    HudPanel* hud = rig.Panel<HudPanel>(Panels::Hud);
    ASSERT_NE(hud, nullptr);
    // The doll's template is registered before the level is built, so it is there when the content
    // needs it.
    DollBuilder::RegisterTemplate(rig.engine.Templates(), DollLayout::Default());
    LevelData level;
    level.Ground.push_back({{{0, 0, 200}, {}}, 20.0f, 5.0f});
    level.DollStart = {{0, 0, 182}, {}};
    level.CollectibleMoneys.push_back({{{0, 0.6f, 188}, {}}, 10, 1.0f});
    platform::GameObject& slot = rig.scene->CreateObject("TestLevel");
    LevelPrefab& prefab =
        LevelContentBuilder::Build(*rig.scene, slot.GetTransform(), std::make_shared<const LevelData>(level));
    prefab.Initialize(*rig.game);
    // The expected totals are relative to this value, so the test does not depend on the coins a
    // new player starts with.
    const int before = rig.game->PlayerManager->GetTotalCoinCount();

    platform::GameObject& hand = rig.scene->CreateObject("Hand");
    hand.SetTag(TAGS::BODYPART);
    hand.GetTransform().SetPosition({0, -20, 0});
    // Kinematic, so gravity does not pull the hand away from where the test puts it. At y = -20 it
    // rests far below the pieces.
    hand.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
    hand.AddComponent<platform::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
    hand.AddComponent<BodyRig>().BodyPart = BodyParts::LeftArm;
    rig.engine.StepFrames(2);
    for (CollectibleMoney* piece : prefab.CollectibleMoneys->CollectibleMoneyList) {
        // Twice through each piece: the second pass finds it taken.
        for (int pass = 0; pass < 2; ++pass) {
            hand.GetTransform().SetPosition(piece->GetTransform().Position());
            rig.engine.StepFrames(2);
            // Moving the hand away ends the contact, which makes the next pass a new entry instead
            // of a continued one.
            hand.GetTransform().SetPosition({0, -20, 0});
            rig.engine.StepFrames(2);
        }
    }
    // Ten and not twenty, although every piece was entered twice.
    EXPECT_EQ(prefab.CollectibleMoneys->MoneyCollected(), 10);
    rig.engine.AdvanceSeconds(0.6);  // the last flight lands
    EXPECT_EQ(rig.game->PlayerManager->GetTotalCoinCount(), before + 10);
    EXPECT_EQ(hud->TotalCoinText->GetText(), std::to_string(before + 10));
}
