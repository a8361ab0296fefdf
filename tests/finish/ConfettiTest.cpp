/*
 * Checks which confetti bursts when a level is completed, where it is placed, and that going back
 * to the main menu clears it. A test builds a ConfettiRig, sets the public choices on Confetti,
 * and raises the game's own events through the GameManager. The bursts are then read back from
 * SpawnedConfetti.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameFixture.h"
#include "finish/Confetti.h"
#include "platform/scene/Scene.h"

namespace {

// Confetti with a named template per kind and colour ("Fountain4" ...) and three spawn points.
struct ConfettiRig {
    ConfettiRig() {
        game.Start();
        platform::Scene& scene = game.engine.MainScene();
        confetti = &scene.CreateObject("Confetti").AddComponent<Confetti>();
        // Names are pushed in colour order, so a name's place in its list equals its number.
        // "Fountain4" is thus what the colour with value 4 must pick. The templates build empty
        // objects, since only names and parents are checked.
        for (const char* kind : {"Directional", "Explosion", "Fountain"})
            for (int colour = 0; colour < 6; ++colour) {
                const std::string name = kind + std::to_string(colour);
                game.engine.Templates().Register(name, [](platform::GameObject&) {});
                std::string k = kind;
                (k == "Directional" ? confetti->Directional
                 : k == "Explosion" ? confetti->Explosion
                                    : confetti->Fountain)
                    .push_back(name);
            }
        for (int i = 0; i < 3; ++i)
            confetti->SpawnPointList.push_back(
                &scene.CreateObject("Point" + std::to_string(i)).GetTransform());
        confetti->Initialize(*game.gameManager);
    }
    GameFixture game;
    Confetti* confetti = nullptr;
};

TEST(Confetti, EachCompletionBurstsTheChosenKindAndColourAtEverySpawnPoint) {
    const struct {
        ConfettiTypes type;
        ConfettiColors colour;
        const char* expected;
    } cases[] = {{ConfettiTypes::Fountain, ConfettiColors::Rainbow, "Fountain4"},
                 {ConfettiTypes::Directional, ConfettiColors::Green, "Directional0"},
                 {ConfettiTypes::Explosion, ConfettiColors::Romantic, "Explosion5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ConfettiRig rig;
        // Chosen after Initialize, so the choice has to be read when the level is completed.
        rig.confetti->ConfettiType = c.type;
        rig.confetti->ConfettiColor = c.colour;
        rig.game.gameManager->LevelCompleted();
        EXPECT_EQ(rig.confetti->SelectedConfetti(), c.expected);
        // Stops before the loop indexes a list that is too short.
        ASSERT_EQ(rig.confetti->SpawnedConfetti().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(rig.confetti->SpawnedConfetti()[i]->GetTransform().Parent(),
                      rig.confetti->SpawnPointList[i]);
    }
}

TEST(Confetti, SwitchedOffNothingBurstsAndTheMenuClearsTheBursts) {
    ConfettiRig off;
    off.confetti->UseConfetti = false;
    off.game.gameManager->LevelCompleted();
    EXPECT_TRUE(off.confetti->SpawnedConfetti().empty());

    ConfettiRig on;
    on.game.gameManager->LevelCompleted();
    // Watches outlive the bursts, so they can show that the objects are destroyed and not merely
    // dropped from the list.
    std::vector<platform::WeakLife> bursts;
    for (platform::GameObject* burst : on.confetti->SpawnedConfetti()) bursts.push_back(burst->Watch());
    on.game.gameManager->ResetToMainMenu();
    // One step lets the destruction finish.
    on.game.engine.Step();
    EXPECT_TRUE(on.confetti->SpawnedConfetti().empty());
    for (const auto& life : bursts) EXPECT_TRUE(life.expired());
}

}  // namespace
