#pragma once
// The finish as the game builds it, at the end of a short level: a level manager with one slot whose
// level file is given as text (a 20 m ground piece and the finish's door settings), the finish platform
// and confetti from their builders, and a real doll from the doll template, standing at the track's
// start and handed to the player manager. Run(s) steps frames of 1/60 s.
#include <string>

#include "../doll/DollFixture.h"
#include "content/DollBuilder.h"
#include "content/FinishBuilder.h"
#include "finish/Confetti.h"
#include "finish/LevelFinishPlatform.h"
#include "levels/Level.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

class FinishFixture : public GameFixture {
public:
    // `finish`: the level file's "finish" member, or empty for none.
    explicit FinishFixture(const std::string& finishMember = "", float dollX = 0.0f) {
        playerManager = &Add<PlayerManager>();
        gameManager->PlayerManager = playerManager;
        platform::Scene& scene = engine.MainScene();
        platform::GameObject& object = scene.CreateObject("LevelManager", &root->GetTransform());
        levels = &object.AddComponent<LevelManager>();
        Level& level = scene.CreateObject("Level1", &object.GetTransform()).AddComponent<Level>();
        std::string text = R"({"ground": [{"position": [0, 0, 20], "length": 22, "width": 5}],
                               "dollStart": {"position": [0, 0, 0]}})";
        if (!finishMember.empty()) text.insert(text.size() - 1, R"(, "finish": )" + finishMember);
        level.LoadedLevelPrefab = LevelFileReader::Read(text).Level;
        levels->Levels.push_back(&level);
        finish = &FinishBuilder::Build(scene);
        levels->LevelFinishPlatform = finish;
        gameManager->LevelManager = levels;
        confetti = &FinishBuilder::BuildConfetti(scene, root->GetTransform(), *finish);
        FinishBuilder::BuildSign(platform::UiBuilder::CreateCanvas(scene, "Interface").GetTransform(),
                                 *finish);
        gameManager->Confetti = confetti;
        Start();
        const std::string dollText = ReadDollContentFile();
        const DollLayout layout =
            dollText.empty() ? DollLayout::Default() : DollLayout::Parse(dollText, DollBuilder::CONTENT_FILE);
        DollBuilder::RegisterTemplate(engine.Templates(), layout);
        doll = scene.Instantiate(DollBuilder::TEMPLATE, {dollX, 0, 0});
        player = doll->GetComponent<Player>();
        player->Initialize(*gameManager);
        playerManager->CurrentPlayer = player;
    }

    void Run(double seconds) {
        const double until = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < until) engine.Step();
    }
    // Runs until `done` holds or `limit` seconds have passed; whether it held.
    template <typename Done>
    bool RunUntil(Done done, double limit) {
        const double until = engine.GetTime().GameTime() + limit;
        while (!done() && engine.GetTime().GameTime() < until) engine.Step();
        return done();
    }

    PlayerManager* playerManager = nullptr;
    LevelManager* levels = nullptr;
    LevelFinishPlatform* finish = nullptr;
    Confetti* confetti = nullptr;
    platform::GameObject* doll = nullptr;
    Player* player = nullptr;
};
