#pragma once
// A game scene with a real doll on a flat track: the game fixture with a player manager, the doll
// template built from content/doll.json (the built-in layout when the file cannot be read), a
// ground of Bullet colliders tagged "Ground", and one doll made from the template, initialised and
// handed to the player manager.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../core/GameFixture.h"
#include "content/DollBuilder.h"
#include "content/DollLayout.h"
#include "core/Tags.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/BodyRig.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"

inline std::string ReadDollContentFile() {
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    if (!source) return {};
    std::ifstream in(std::string(source) + "/content/doll.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DollFixture : public GameFixture {
public:
    explicit DollFixture(float trackLength = 60.0f) {
        playerManager = &Add<PlayerManager>();
        gameManager->PlayerManager = playerManager;
        Start();
        const std::string text = ReadDollContentFile();
        layout = text.empty() ? DollLayout::Default() : DollLayout::Parse(text, DollBuilder::CONTENT_FILE);
        DollBuilder::RegisterTemplate(engine.Templates(), layout);
        platform::Scene& scene = engine.MainScene();
        ground = &scene.CreateObject("Ground");
        ground->SetTag(TAGS::GROUND);
        ground->GetTransform().SetPosition({0, -0.5f, trackLength * 0.5f - 5.0f});
        ground->AddComponent<platform::BoxCollider>().SetSize({8, 1, trackLength});
        doll = scene.Instantiate(DollBuilder::TEMPLATE);
        player = doll->GetComponent<Player>();
        player->Initialize(*gameManager);
        playerManager->CurrentPlayer = player;
    }

    BodyPart& Part(BodyParts which) const { return *player->GetBodyPart(which); }

    // Runs frames of 1/60 s until `seconds` of game time have passed.
    void Run(double seconds) {
        const double until = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < until) engine.Step();
    }

    DollLayout layout;
    PlayerManager* playerManager = nullptr;
    platform::GameObject* ground = nullptr;
    platform::GameObject* doll = nullptr;
    Player* player = nullptr;
};
