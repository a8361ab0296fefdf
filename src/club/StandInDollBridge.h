#pragma once
// A DollBridge over simple doll figures (StandInDoll): serializing returns the record the figure
// was built from, life is 2 for each body part other than the pelvis whose chunks are all shown
// (a record without chunks counts as a whole doll, 10), and legs are present while any leg chunk
// is shown. The run's last doll is a new whole figure, since the run doll is not reachable here.
//
// It serves the club in tests and until the game's set-up installs the run doll's own bridge.
#include "club/DollBridge.h"

class StandInDollBridge : public DollBridge {
public:
    static constexpr const char* DOLL_NAME = "ClubDoll";

    // A doll with every chunk shown: one chunk per body part, default tones, no garments.
    static DollData WholeDoll();
    static int HitPoints(const DollData& data);
    static bool HasLegs(const DollData& data);
    // A new figure built from the record, at the scene root.
    static platform::GameObject& BuildFigure(platform::Scene& scene, const DollData& data);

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
};
