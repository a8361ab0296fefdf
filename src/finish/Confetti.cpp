/*
 * Spawns copies of one effect template when a level is completed and destroys them on the return
 * to the main menu. The configured kind picks a list in ConfettiDict and the colour picks the
 * entry in it. The copies and their life watches sit in two lists that share an index, so both
 * must be filled and cleared together.
 */
#include "finish/Confetti.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"

const char* Confetti::TypeName(ConfettiTypes type) {
    switch (type) {
        case ConfettiTypes::Directional:
            return "Directional";
        case ConfettiTypes::Explosion:
            return "Explosion";
        case ConfettiTypes::Fountain:
            return "Fountain";
    }
    // Reached only by a value outside the enumeration, which then counts as Explosion.
    return "Explosion";
}

void Confetti::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // The map holds copies of the three lists, so they must be filled before Initialize; later
    // changes to them do not reach a burst.
    ConfettiDict = {{"Directional", Directional}, {"Explosion", Explosion}, {"Fountain", Fountain}};
    gameManager.OnLevelCompleted.Subscribe(this, &Confetti::OnLevelCompleted);
    gameManager.OnResetToMainMenu.Subscribe(this, &Confetti::OnResetToMainMenu);
}

void Confetti::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnLevelCompleted.Unsubscribe(this, &Confetti::OnLevelCompleted);
    gameManager.OnResetToMainMenu.Unsubscribe(this, &Confetti::OnResetToMainMenu);
}

void Confetti::OnLevelCompleted() {
    if (!UseConfetti) return;
    const auto kind = ConfettiDict.find(TypeName(ConfettiType));
    // As an unsigned index, a negative colour becomes huge and fails the same range test as one
    // past the end.
    const auto colour = static_cast<std::size_t>(ConfettiColor);
    if (kind == ConfettiDict.end() || colour >= kind->second.size()) {
        platform::DebugLog::Log("Confetti: no effect for this kind and colour; no burst");
        return;
    }
    mSelectedConfetti = kind->second[colour];
    mSpawnedConfettiList.clear();
    mSpawnedLives.clear();
    for (platform::Transform* point : SpawnPointList) {
        if (!point) continue;
        if (platform::GameObject* copy = GetScene().Instantiate(mSelectedConfetti, point)) {
            mSpawnedConfettiList.push_back(copy);
            mSpawnedLives.push_back(copy->Watch());
        }
    }
}

void Confetti::OnResetToMainMenu() {
    // A copy whose watch has expired is skipped, since its pointer no longer leads to an object.
    for (std::size_t i = 0; i < mSpawnedConfettiList.size(); ++i)
        if (!mSpawnedLives[i].expired()) GetScene().Destroy(*mSpawnedConfettiList[i]);
    mSpawnedConfettiList.clear();
    mSpawnedLives.clear();
}
