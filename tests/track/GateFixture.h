#pragma once
// A real doll (DollFixture) with the game's vibrations manager and level manager (its lookup lists
// filled as in the game), and gate groups built by the game's GateBuilder from a level file's data.
// Enter(door, part) moves a door so its trigger volume closes around the centre of one body part's
// rig only and steps the physics, so the door's real trigger sees that part enter.
#include <string>
#include <vector>

#include "../doll/DollFixture.h"
#include "content/GateBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/audio/HapticsSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "services/VibrationsManager.h"
#include "track/GateDoor.h"

class GateFixture : public DollFixture {
public:
    GateFixture() {
        vibrations = &Add<VibrationsManager>();
        gameManager->VibrationsManager = vibrations;
        vibrations->Initialize(*gameManager);
        levels = &Add<LevelManager>();
        LevelLookupsBuilder::Fill(*levels);
        gameManager->LevelManager = levels;
        level.Ground.push_back({});
        engine.Step();
    }

    // Builds the gate groups of `level` far ahead of the doll and initialises them in the game's order.
    LevelPrefab& Build() {
        platform::GameObject& root = engine.MainScene().CreateObject("Level");
        root.GetTransform().SetPosition({0, 0, 30});
        LevelPrefab& prefab = root.AddComponent<LevelPrefab>();
        GateBuilder::Build(engine.MainScene(), root.GetTransform(), level, prefab);
        for (CustomBehaviour* group : prefab.GroupsInOrder())
            if (group) group->Initialize(*gameManager);
        return prefab;
    }

    template <typename Door = GateDoor>
    std::vector<Door*> Doors(LevelPrefab& prefab) {
        return prefab.GetGameObject().GetComponentsInChildren<Door>(true);
    }

    // A collider of `part`: the base rig of the head and the pelvis, the outermost rig (hand,
    // foot) of a limb, which no other part's collider reaches.
    platform::Collider& RigCollider(BodyParts part) {
        const BodyPart& body = Part(part);
        const BodyRig* rig = part == BodyParts::Head || part == BodyParts::Pelvis
                                 ? body.BaseBodyRig
                                 : body.RelatedBodyRigs.back();
        return *rig->GetGameObject().GetComponent<platform::Collider>();
    }

    // The door's volume shrinks to a small cube at the centre of that collider; frames run until
    // the door is spent, or for 0.04 s (two fixed steps) when it stays armed, so after a firing
    // the last frame run is the frame of the entry.
    void Enter(GateDoor& door, BodyParts part) {
        platform::Vector3 centre;
        platform::Quaternion rotation;
        RigCollider(part).ShapePose(centre, rotation);
        auto* box = door.GetGameObject().GetComponent<platform::BoxCollider>();
        box->SetCenter({0, 0, 0});
        box->SetSize({0.03f, 0.03f, 0.03f});
        door.GetTransform().SetPosition(centre);
        const bool wasSpent = door.IsSpent();
        for (int frame = 0; frame < 3 && door.IsSpent() == wasSpent; ++frame) engine.Step();
    }

    void RunUntil(double gameTime) {
        while (engine.GetTime().GameTime() < gameTime) engine.Step();
    }

    int Haptics() {
        return static_cast<int>(platform::HapticsSystem::Get(engine).Recording()->Played().size());
    }

    VibrationsManager* vibrations = nullptr;
    LevelManager* levels = nullptr;
    LevelData level;
};
