#pragma once
// How a run is played: the control mechanic, whether a countdown precedes the run, and whether the main
// menu offers a name field. Initialised by the game manager after the remote configuration and ads.
//
// The name field is copied from the template InputFieldName under NameFieldParent (the main menu
// panel) when UsePlayerName is set and handed to the main menu panel (SetNameInputFieldTo). GetName /
// SetName work on that copy, the field the player sees and the main menu saves from.
//
// Mechanics: every entry of Mechanics is deactivated, then (unless GameMechanic is Other) the entry
// at index GameMechanic is initialised with these options.
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class CountdownController;
class GameMechanic;

namespace platform {
class InputField;
class Transform;
}  // namespace platform

class GameOptions : public CustomBehaviour {
public:
    GameMechanics GameMechanic = GameMechanics::Swipe;
    // The mechanic objects, indexed by GameMechanics value: swipe, tap, tap-on-time.
    // Entries may be nullptr (a mechanic the scene does not carry).
    std::vector<::GameMechanic*> Mechanics;
    bool UseCountdown = false;
    ::CountdownController* CountdownController = nullptr;
    bool UsePlayerName = false;
    // Template of the name field, and where its copy goes (the main menu panel).
    std::string InputFieldName;
    platform::Transform* NameFieldParent = nullptr;

    void Initialize(::GameManager& gameManager) override;

    bool CanUseTap() const { return GameMechanic == GameMechanics::Tap; }
    // Puts the saved name into the name field without raising its change notification; an unnamed
    // player ("Player") gets an empty field. Only with UsePlayerName.
    void GetName();
    // Saves the field's text as the player's name, unless it is empty. Only with UsePlayerName.
    void SetName();

    platform::InputField* NameInputField() const { return mInputFieldName; }

private:
    void InitializeCustomOptions();
    void CreateNameField();
    void InitializeMechanics();

    platform::InputField* mInputFieldName = nullptr;
};
