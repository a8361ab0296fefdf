#pragma once
// The confetti that bursts when a level is completed: one copy of the chosen effect (by kind and colour
// set) at every spawn point, kept until the game goes back to the main menu. UseConfetti switches it
// off for the whole game.
//
// Initialised by the game manager, last of its managers. Templates are names in the engine's template
// registry, one per colour set for each kind (indexed by the ConfettiColors value). Main loop only.
#include <map>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/scene/Lifetime.h"

class Confetti : public CustomBehaviour {
public:
    bool UseConfetti = true;
    ConfettiTypes ConfettiType = ConfettiTypes::Explosion;
    ConfettiColors ConfettiColor = ConfettiColors::Rainbow;
    std::vector<platform::Transform*> SpawnPointList;
    std::vector<std::string> Directional;
    std::vector<std::string> Explosion;
    std::vector<std::string> Fountain;
    std::map<std::string, std::vector<std::string>> ConfettiDict;

    void Initialize(::GameManager& gameManager) override;
    void OnLevelCompleted();
    void OnResetToMainMenu();

    static const char* TypeName(ConfettiTypes type);
    const std::string& SelectedConfetti() const { return mSelectedConfetti; }
    const std::vector<platform::GameObject*>& SpawnedConfetti() const { return mSpawnedConfettiList; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    std::string mSelectedConfetti;
    std::vector<platform::GameObject*> mSpawnedConfettiList;
    std::vector<platform::WeakLife> mSpawnedLives;  // a burst may have gone on its own
};
