// bench-links: dollclub_game
// The doll's saved record: serialising a finished doll (16 chunks and the hair) to its record and
// JSON text, and rebuilding a doll from a record (a copy of the doll template, its set-up and every
// chunk entry), as the club does for each saved doll at start-up. The rebuilt dolls are destroyed
// at the end of each iteration's frame.
#include <benchmark/benchmark.h>

#include "content/DollBuilder.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "doll/PlayerSerializer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/JsonRecord.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

struct DollScene {
    DollScene() {
        DebugLog::SetEchoToStderr(false);
        Scene& scene = engine.MainScene();
        GameObject& managers = scene.CreateObject("GameManager");
        managers.SetActive(false);
        gameManager = &managers.AddComponent<GameManager>();
        gameManager->PlayerManager = &managers.AddComponent<PlayerManager>();
        serializer = &scene.CreateObject("PlayerSerializer").AddComponent<PlayerSerializer>();
        gameManager->PlayerManager->Serializer = serializer;
        managers.SetActive(true);
        DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
        doll = scene.Instantiate(DollBuilder::TEMPLATE)->GetComponent<Player>();
        doll->Initialize(*gameManager);
        doll->SetHair(HairType::sac);
        doll->DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
        doll->SetDress(ClothType::TShirtBlue);
        engine.StepFrames(1);
    }
    Engine engine;
    GameManager* gameManager = nullptr;
    PlayerSerializer* serializer = nullptr;
    Player* doll = nullptr;
};

void BM_SerializeDollToJson(benchmark::State& state) {
    DollScene s;
    for (auto _ : state) {
        std::string text = ToJson(s.serializer->SerializePlayer(*s.doll));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerializeDollToJson);

void BM_RebuildDollFromRecord(benchmark::State& state) {
    DollScene s;
    const DollData record = s.serializer->SerializePlayer(*s.doll);
    for (auto _ : state) {
        Player* rebuilt = s.serializer->Deserialize(record);
        benchmark::DoNotOptimize(rebuilt);
        state.PauseTiming();
        s.engine.MainScene().Destroy(rebuilt->GetGameObject());
        s.engine.StepFrames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildDollFromRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
