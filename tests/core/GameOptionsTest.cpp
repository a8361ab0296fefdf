/*
 * Checks when tapping is allowed and how the player-name field exchanges text with the stored
 * player record. The fixture registers a field template, links the converter, player manager and
 * options to the game manager, and only then starts the game, so the field exists when a test body
 * runs. The tests then call GetName and SetName and look at the field's text, the flushed record
 * and a shared count of change notifications.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameFixture.h"
#include "core/GameOptions.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "platform/ui/InputField.h"

namespace {

TEST(GameOptions, OnlyTheTapMechanicUsesTaps) {
    GameOptions options;
    for (GameMechanics mechanic :
         {GameMechanics::Swipe, GameMechanics::Tap, GameMechanics::TapOnTime, GameMechanics::Other}) {
        options.GameMechanic = mechanic;
        EXPECT_EQ(options.CanUseTap(), mechanic == GameMechanics::Tap);
    }
}

class GameOptionsNameField : public ::testing::Test {
protected:
    void SetUp() override {
        game.engine.Templates().Register(
            "NameField", [](platform::GameObject& root) { root.AddComponent<platform::InputField>(); });
        menu = &game.engine.MainScene().CreateObject("MainMenu");
        game.gameManager->JsonConverter = &game.Add<JsonConverter>();
        game.gameManager->PlayerManager = &game.Add<PlayerManager>();
        options = &game.Add<GameOptions>();
        options->UsePlayerName = true;
        options->InputFieldName = "NameField";
        options->NameFieldParent = &menu->GetTransform();
        game.gameManager->GameOptions = options;
        // Starts only after the options are filled in and linked, because the field looked up on
        // the next line is made from them.
        game.Start();
        field = options->NameInputField();
        // A fatal failure here ends SetUp and makes gtest skip the test body, so no test goes on
        // with a null field.
        ASSERT_NE(field, nullptr);
        field->OnValueChanged.Subscribe([this](const std::string&) { ++notified; });
    }
    GameFixture game;
    platform::GameObject* menu = nullptr;
    GameOptions* options = nullptr;
    platform::InputField* field = nullptr;
    int notified = 0;
};

TEST_F(GameOptionsNameField, TheFieldIsCopiedUnderTheMainMenu) {
    EXPECT_EQ(field->GetTransform().Parent(), &menu->GetTransform());
}

TEST_F(GameOptionsNameField, GetNameFillsTheFieldQuietlyAndLeavesAnUnnamedPlayerBlank) {
    // Set quietly so that the count stays at 0 and the last check measures GetName alone.
    field->SetTextWithoutNotify("typed");
    options->GetName();
    EXPECT_EQ(field->GetText(), "") << "an unnamed player shows an empty field, not \"Player\"";
    game.gameManager->PlayerManager->UpdateNameData("Mia");
    options->GetName();
    EXPECT_EQ(field->GetText(), "Mia");
    EXPECT_EQ(notified, 0);
}

TEST_F(GameOptionsNameField, SetNameSavesOnlyANonEmptyName) {
    field->SetTextWithoutNotify("Mia");
    options->SetName();
    EXPECT_EQ(game.FlushedPlayerData().Name, "Mia");
    // Saving with an empty field must leave the earlier "Mia" in the record rather than erase it.
    field->SetTextWithoutNotify("");
    options->SetName();
    EXPECT_EQ(game.FlushedPlayerData().Name, "Mia");
}

TEST(GameOptionsNameFieldMissing, AnUnknownTemplateLeavesTheMenuWithoutANameField) {
    GameFixture game;
    GameOptions& options = game.Add<GameOptions>();
    options.UsePlayerName = true;
    options.InputFieldName = "NoSuchTemplate";
    game.gameManager->GameOptions = &options;
    platform::DebugLogCapture log;
    game.Start();
    EXPECT_EQ(options.NameInputField(), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchTemplate"));
    // Both calls run with no field present; the test asks only that they return.
    options.GetName();
    options.SetName();
}

}  // namespace
