#pragma once
// The club's way to real dolls (Player): records through the player manager's PlayerSerializer,
// placement, life, the life gauge, legs and animation triggers on the doll itself.
//
// LastRunDoll hands over the player manager's current doll, once: asked again before a new run
// doll has been set up (the same doll already carried, placed or destroyed), it gives nullptr
// with a log line, so the club never holds one doll twice. An object without a Player (no doll)
// gets neutral answers: an empty record, no life, legs present, and nothing else happens.
//
// Ownership: made by the game's set-up and shared by the area and overdog managers; it keeps a
// pointer to the game manager (watched: once the manager is gone every call finds no serializer
// and no current doll). Main loop only.
#include "club/DollBridge.h"
#include "platform/scene/Lifetime.h"

class GameManager;
class Player;
class PlayerSerializer;

class PlayerDollBridge : public DollBridge {
public:
    explicit PlayerDollBridge(GameManager& gameManager);

    DollData SerializePlayer(platform::GameObject& doll) override;
    platform::GameObject* Deserialize(const DollData& data, platform::Scene& scene) override;
    void PutPlayerAsDoll(platform::GameObject& doll, platform::Transform& parent, DollAnim anim) override;
    void SetDollAnim(platform::GameObject& doll, DollAnim anim) override;
    int GetHPofDoll(platform::GameObject& doll) override;
    void ActivateHpUI(platform::GameObject& doll, int hp, float rotation) override;
    void UpdateHp(platform::GameObject& doll, int hp) override;
    void DestroyAction(platform::GameObject& doll) override;
    void CloseSkillObjects(platform::GameObject& doll) override;
    bool IsHaveLegs(platform::GameObject& doll) override;
    void SetAnimationTrigger(platform::GameObject& doll, const std::string& trigger) override;
    platform::GameObject* LastRunDoll(platform::Scene& scene) override;

private:
    ::GameManager* Manager() const;
    PlayerSerializer* Serializer() const;

    ::GameManager* mGameManager;
    platform::WeakLife mGameManagerLife;
    // The doll handed over last, compared only while it lives (a destroyed doll is no longer the
    // player manager's current one).
    const ::Player* mHandedOver = nullptr;
    platform::WeakLife mHandedOverLife;
};
