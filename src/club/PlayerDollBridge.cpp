/*
 * Forwards the club's requests about a doll object to the Player component found on it, or to the
 * serializer reached through the game manager. Both are looked up again at each request, so a doll
 * without a Player or a manager that has ended shows up as null and the call falls back to its
 * neutral result. Besides the watched manager, the state kept between calls is the last doll
 * handed over, which LastRunDoll uses to refuse a second hand-over.
 */
#include "club/PlayerDollBridge.h"

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "doll/PlayerSerializer.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

using platform::GameObject;

namespace {

Player* Doll(GameObject& object) {
    return object.GetComponent<Player>();
}

}  // namespace

PlayerDollBridge::PlayerDollBridge(GameManager& gameManager)
    : mGameManager(&gameManager), mGameManagerLife(gameManager.Watch()) {}

// Go through this and test for null instead of reading mGameManager: the raw pointer does not
// change when the manager dies, only the watch expires.
GameManager* PlayerDollBridge::Manager() const {
    return mGameManagerLife.expired() ? nullptr : mGameManager;
}

PlayerSerializer* PlayerDollBridge::Serializer() const {
    const GameManager* gameManager = Manager();
    return gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->Serializer : nullptr;
}

DollData PlayerDollBridge::SerializePlayer(GameObject& doll) {
    const Player* player = Doll(doll);
    PlayerSerializer* serializer = Serializer();
    if (!player || !serializer) return DollData{};
    return serializer->SerializePlayer(*player);
}

GameObject* PlayerDollBridge::Deserialize(const DollData& data, platform::Scene& /*scene*/) {
    PlayerSerializer* serializer = Serializer();
    if (!serializer) {
        platform::DebugLog::Log("PlayerDollBridge: no doll serializer; a saved doll is not rebuilt");
        return nullptr;
    }
    // The serializer may give no doll; the null is passed on for the caller to test.
    Player* doll = serializer->Deserialize(data);
    return doll ? &doll->GetGameObject() : nullptr;
}

void PlayerDollBridge::PutPlayerAsDoll(GameObject& doll, platform::Transform& parent, DollAnim anim) {
    if (Player* player = Doll(doll)) player->PutPlayerAsDoll(parent, anim);
}

void PlayerDollBridge::SetDollAnim(GameObject& doll, DollAnim anim) {
    if (Player* player = Doll(doll)) player->SetDollAnim(anim);
}

int PlayerDollBridge::GetHPofDoll(GameObject& doll) {
    const Player* player = Doll(doll);
    return player ? player->GetHPofDoll() : 0;
}

void PlayerDollBridge::ActivateHpUI(GameObject& doll, int hp, float rotation) {
    if (Player* player = Doll(doll)) player->ActivateHpUI(hp, rotation);
}

void PlayerDollBridge::UpdateHp(GameObject& doll, int hp) {
    if (Player* player = Doll(doll)) player->UpdateHp(hp);
}

void PlayerDollBridge::DestroyAction(GameObject& doll) {
    if (Player* player = Doll(doll)) player->DestroyAction();
}

void PlayerDollBridge::CloseSkillObjects(GameObject& doll) {
    if (Player* player = Doll(doll)) player->CloseSkillObjects();
}

bool PlayerDollBridge::IsHaveLegs(GameObject& doll) {
    const Player* player = Doll(doll);
    return !player || player->IsHaveLegs();
}

void PlayerDollBridge::SetAnimationTrigger(GameObject& doll, const std::string& trigger) {
    // A Player is required first, so an animator on some other object is not triggered through the
    // bridge.
    if (!Doll(doll)) return;
    if (auto* animator = doll.GetComponentInChildren<platform::Animator>(true)) animator->SetTrigger(trigger);
}

GameObject* PlayerDollBridge::LastRunDoll(platform::Scene& /*scene*/) {
    const GameManager* gameManager = Manager();
    Player* current =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->CurrentPlayer : nullptr;
    if (!current) return nullptr;
    // The address alone does not prove it is the same doll, since a new Player may be allocated
    // where a destroyed one lay. An expired watch therefore counts as a new doll, and the
    // hand-over goes ahead.
    if (current == mHandedOver && !mHandedOverLife.expired()) {
        platform::DebugLog::Log(
            "PlayerDollBridge: the run's doll was handed to the club already; no new doll");
        return nullptr;
    }
    mHandedOver = current;
    mHandedOverLife = current->Watch();
    return &current->GetGameObject();
}
