#pragma once
// A level built by the game's own content builder from a level description written by the test,
// with the real doll (the "Doll" template from content/doll.json) handed to the player manager by
// the level, a vibrations manager with a recording haptics back end, and body-part probes: small
// kinematic colliders tagged "BodyPart" with a rig naming a part, moved into the elements'
// triggers so the engine's own trigger events reach them.
#include <memory>
#include <vector>

#include "../doll/DollFixture.h"
#include "content/LevelContentBuilder.h"
#include "levels/LevelPrefab.h"
#include "platform/audio/HapticsSystem.h"
#include "platform/audio/RecordingHaptics.h"
#include "platform/physics/Rigidbody.h"
#include "services/CustomEventManager.h"
#include "services/VibrationsManager.h"

inline LevelData FlatTrack(float length = 60.0f) {
    LevelData level;
    level.Ground.push_back({{{0, 0, length - 5.0f}, {}}, length, 5.0f});
    return level;
}

class TrackFixture : public GameFixture {
public:
    explicit TrackFixture(LevelData level, bool vibration = true) {
        if (!vibration) store->SetInt("VibrationState", 0);
        playerManager = &Add<PlayerManager>();
        gameManager->PlayerManager = playerManager;
        gameManager->CustomEventManager = &Add<Brevan::Events::CustomEventManager>();
        gameManager->VibrationsManager = &Add<VibrationsManager>();
        Start();
        const std::string text = ReadDollContentFile();
        DollBuilder::RegisterTemplate(
            engine.Templates(),
            text.empty() ? DollLayout::Default() : DollLayout::Parse(text, DollBuilder::CONTENT_FILE));
        platform::Scene& scene = engine.MainScene();
        slot = &scene.CreateObject("Level1");
        prefab = &LevelContentBuilder::Build(scene, slot->GetTransform(),
                                             std::make_shared<const LevelData>(std::move(level)));
        prefab->Initialize(*gameManager);
        player = playerManager->CurrentPlayer;
    }

    // A collider of the doll's kind for one part, out of the way until moved.
    platform::GameObject& Probe(BodyParts part, BodyPartArea area = BodyPartArea::Main) {
        platform::GameObject& probe = engine.MainScene().CreateObject("Probe");
        probe.SetTag(TAGS::BODYPART);
        probe.GetTransform().SetPosition({0, -20, -20});
        probe.AddComponent<platform::Rigidbody>().SetIsKinematic(true);
        probe.AddComponent<platform::BoxCollider>().SetSize({0.1f, 0.1f, 0.1f});
        auto& rig = probe.AddComponent<BodyRig>();
        rig.BodyPart = part;
        rig.BodyPartArea = area;
        Frames(2);
        return probe;
    }
    // Puts the probe at a world point and lets the physics see it.
    void Touch(platform::GameObject& probe, const platform::Vector3& at) {
        probe.GetTransform().SetPosition(at);
        Frames(3);
    }
    void Frames(int count) { engine.StepFrames(count); }
    void Run(double seconds) {
        const double until = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < until) engine.Step();
    }

    std::vector<platform::HapticKind> Haptics() {
        std::vector<platform::HapticKind> kinds;
        for (const auto& record : platform::HapticsSystem::Get(engine).Recording()->Played())
            kinds.push_back(record.Kind);
        return kinds;
    }
    int CountHaptics(platform::HapticKind kind) {
        int n = 0;
        for (platform::HapticKind k : Haptics()) n += k == kind;
        return n;
    }
    // The parts no longer on the doll.
    std::vector<BodyParts> LostParts() const {
        std::vector<BodyParts> lost;
        for (const BodyPart* part : player->CurrentBodyParts)
            if (!part->isActive) lost.push_back(part->CurrentBodyPart);
        return lost;
    }
    platform::Vector3 WorldOf(const char* path) {
        platform::GameObject* object = engine.MainScene().Find(path);
        return object ? object->GetTransform().Position() : platform::Vector3{0, -100, 0};
    }

    PlayerManager* playerManager = nullptr;
    platform::GameObject* slot = nullptr;
    LevelPrefab* prefab = nullptr;
    Player* player = nullptr;
};
