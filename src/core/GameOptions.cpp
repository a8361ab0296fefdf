/*
 * Sets up the chosen way of playing during start-up and moves the player's name between the saved
 * record and the name field. Initialize runs the countdown, name field and mechanic set-up in
 * turn, the first two only when their flags are set. GetName and SetName then work on the field
 * that CreateNameField stored, and do nothing while it is null.
 */
#include "core/GameOptions.h"

#include "core/CountdownController.h"
#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "input/GameMechanic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/util/DebugLog.h"
#include "ui/MainMenuPanel.h"
#include "ui/UIManager.h"

void GameOptions::Initialize(::GameManager& gameManager) {
    // Must come first: the steps below reach the game manager through GetGameManager().
    CustomBehaviour::Initialize(gameManager);
    InitializeCustomOptions();
}

void GameOptions::InitializeCustomOptions() {
    if (UseCountdown && CountdownController) CountdownController->Initialize(*GetGameManager());
    if (UsePlayerName) CreateNameField();
    InitializeMechanics();
}

void GameOptions::CreateNameField() {
    platform::GameObject* copy = GetScene().Instantiate(InputFieldName, NameFieldParent);
    mInputFieldName = copy ? copy->GetComponentInChildren<platform::InputField>(true) : nullptr;
    ::GameManager* gameManager = GetGameManager();
    // Start-up reaches this at step 6, before the interface's own step 18, so the panel receives
    // its field before UIManager is initialised.
    if (mInputFieldName && gameManager && gameManager->UIManager)
        if (auto* mainMenu = gameManager->UIManager->GetPanelAs<MainMenuPanel>(Panels::MainMenu))
            mainMenu->SetNameInputFieldTo(mInputFieldName);
    if (!mInputFieldName)
        platform::DebugLog::Log("GameOptions: the name field template \"" + InputFieldName +
                                "\" gives no text input field; the main menu shows no name field");
}

void GameOptions::InitializeMechanics() {
    for (::GameMechanic* mechanic : Mechanics)
        if (mechanic) mechanic->Deactivate();
    // Returning only after the loop leaves every listed mechanic deactivated for Other.
    if (GameMechanic == GameMechanics::Other) return;
    const auto index = static_cast<std::size_t>(GameMechanic);
    // The size test precedes the element read: with two entries, index 2 stops here and is logged.
    if (static_cast<int>(GameMechanic) < 0 || index >= Mechanics.size() || !Mechanics[index]) {
        platform::DebugLog::Log("GameOptions: no mechanic object for mechanic " +
                                std::to_string(static_cast<int>(GameMechanic)) + "; none is initialised");
        return;
    }
    Mechanics[index]->Initialize(*this);
}

void GameOptions::GetName() {
    ::GameManager* gameManager = GetGameManager();
    if (!UsePlayerName || !mInputFieldName || !gameManager || !gameManager->PlayerManager) return;
    const std::string name = gameManager->PlayerManager->GetName();
    // A default name shows as an empty field, which SetName skips, so saving without typing keeps
    // the stored name.
    mInputFieldName->SetTextWithoutNotify(name == PlayerManager::DEFAULT_PLAYER_NAME ? "" : name);
}

void GameOptions::SetName() {
    ::GameManager* gameManager = GetGameManager();
    if (!UsePlayerName || !mInputFieldName || !gameManager || !gameManager->PlayerManager) return;
    if (!mInputFieldName->GetText().empty())
        gameManager->PlayerManager->UpdateNameData(mInputFieldName->GetText());
}
