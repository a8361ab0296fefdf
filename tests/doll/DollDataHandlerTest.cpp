/*
 * Drives a debug tool that saves and loads a doll, mostly through its drawn buttons, and compares
 * the results in the store, the log and the scene. One interface pass both draws and presses, so a
 * call to Pass refills the drawn list and lets the handler act at once. The log is kept for the
 * whole test, while the drawn list covers the latest pass. Stored content is read back from
 * flushed data, so a save counts only when it has been flushed. The parameterised test writes raw
 * text into the store before loading, to pin down what unusable records lead to.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DollFixture.h"
#include "doll/DollDataHandler.h"
#include "doll/PlayerSerializer.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/ImmediateButtons.h"

namespace {

// The debug tool beside a run doll, with the log and the buttons drawn in each pass recorded.
class HandlerFixture : public DollFixture {
public:
    HandlerFixture() {
        handler = &engine.MainScene().CreateObject("DollDataHandler").AddComponent<DollDataHandler>();
        handler->Player = DollBuilder::TEMPLATE;
        handler->PlayerManager = playerManager;
        // The callback captures this fixture and writes into its log, so it must not outlive the
        // fixture.
        sink = platform::DebugLog::AttachSink([this](const std::string& line) { log.push_back(line); });
    }
    // The destructor body runs before the members are destroyed, so the sink is gone while the log
    // it writes to still exists.
    ~HandlerFixture() { platform::DebugLog::DetachSink(sink); }

    // One interface pass in which the button labelled `press` is pressed; records what was drawn.
    void Pass(const std::string& press) {
        drawn.clear();
        platform::ImmediateButtons::Of(engine).Run([&](const std::string& label, const platform::Rect& at) {
            drawn.push_back({label, at});
            // The result tells the pass whether this button counts as pressed. An empty label
            // matches neither "Save" nor "Load", so Pass("") only draws.
            return label == press;
        });
    }
    bool Logged(const std::string& line) const {
        for (const std::string& entry : log)
            if (entry == line) return true;
        return false;
    }
    std::string Stored() const {
        // A missing value becomes an empty string, so callers can't tell it from a stored empty
        // text. A value of another type makes std::get throw and fails the test.
        const auto value = store->FlushedValue(DollDataHandler::SAVE_KEY);
        return value ? std::get<std::string>(*value) : std::string();
    }

    struct Drawn {
        std::string label;
        platform::Rect at;
    };
    DollDataHandler* handler = nullptr;
    std::vector<std::string> log;
    std::vector<Drawn> drawn;
    int sink = 0;
};

TEST(DollDataHandlerTest, DrawsSaveAndLoadAtTheirPlacesOnlyWhileActive) {
    HandlerFixture f;
    f.Pass("");
    ASSERT_EQ(f.drawn.size(), 2u);
    // The two places touch: Save spans x from 10 to 10 + 150 = 160, where Load starts.
    const platform::Rect save{10, 10, 150, 100}, load{160, 10, 150, 100};
    for (const auto& [index, label, rect] : std::vector<std::tuple<std::size_t, std::string, platform::Rect>>{
             {0, "Save", save}, {1, "Load", load}}) {
        EXPECT_EQ(f.drawn[index].label, label);
        EXPECT_EQ(f.drawn[index].at.x, rect.x);
        EXPECT_EQ(f.drawn[index].at.y, rect.y);
        EXPECT_EQ(f.drawn[index].at.width, rect.width);
        EXPECT_EQ(f.drawn[index].at.height, rect.height);
    }
    EXPECT_TRUE(f.Stored().empty());  // drawing alone does nothing
    f.handler->GetGameObject().SetActive(false);
    // Asking for a press on an inactive tool must find no button, so the store stays empty too.
    f.Pass("Save");
    EXPECT_TRUE(f.drawn.empty());
    EXPECT_TRUE(f.Stored().empty());
}

TEST(DollDataHandlerTest, SaveStoresTheCurrentDollsRecordAndLogsEachChunk) {
    HandlerFixture f;
    f.player->SetHair(HairType::sac);
    f.player->DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
    // The expected record comes from a separate serializer after the doll's changes and before the
    // press, so both sides describe the same state.
    const DollData expected = f.engine.MainScene()
                                  .CreateObject("Serializer")
                                  .AddComponent<PlayerSerializer>()
                                  .SerializePlayer(*f.player);
    f.Pass("Save");
    EXPECT_EQ(f.Stored(), platform::ToJson(expected));
    EXPECT_TRUE(f.Logged("SAVED"));
    EXPECT_TRUE(f.Logged(f.handler->ToolJson()));
    std::size_t checks = 0;
    for (const std::string& line : f.log) checks += line == "false" ? 1 : 0;
    // Two "false" lines are due for each chunk, so a record of three chunks needs exactly six.
    // Equality also catches extra lines.
    EXPECT_EQ(checks, 2 * expected.BodyChunks.size());
}

TEST(DollDataHandlerTest, LoadBuildsADollWithTheStoredLookThatStillRunsWithTheGame) {
    HandlerFixture f;
    f.player->DestroyBodyPart(BodyParts::RightLeg, BodyPartArea::Foot);
    f.Pass("Save");
    f.Pass("Load");
    EXPECT_TRUE(f.Logged("LOADED"));
    Player* loaded = nullptr;
    // The scene now holds the fixture's doll and the loaded one, so the doll that isn't the
    // fixture's is the one to check.
    for (Player* doll : f.engine.MainScene().FindObjectsOfType<Player>())
        if (doll != f.player) loaded = doll;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetHPofDoll(), 8);
    EXPECT_FALSE(loaded->GetBodyPart(BodyParts::RightLeg)->isActive);
    // The test doesn't start the loaded doll by hand. Raising the event and running frames must be
    // enough to bring it to Running.
    f.gameManager->OnStartGame.Raise();
    f.Run(1.5);
    EXPECT_EQ(loaded->RunState(), DollRunState::Running);
}

struct StoredCase {
    const char* name;
    const char* text;  // nullptr: nothing stored
    // Whether the text is expected to be found afterwards under the save key with ".corrupt"
    // appended.
    bool keptAside;
};

class DollDataLoadTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(DollDataLoadTest, AnEmptyOrUnreadableRecordLoadsTheTemplatesDoll) {
    HandlerFixture f;
    if (GetParam().text) {
        f.store->SetString(DollDataHandler::SAVE_KEY, GetParam().text);
        f.store->Flush();
    }
    Player* loaded = f.handler->LoadDataToPlayer(PlayerSkills::BellyDance);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetHPofDoll(), 10);
    EXPECT_TRUE(f.handler->CurrentDollData.BodyChunks.empty());
    EXPECT_EQ(f.store->HasKey(std::string(DollDataHandler::SAVE_KEY) + ".corrupt"), GetParam().keptAside);
}

// "{}" parses but holds no chunks, while the last text breaks off inside an array and can't be
// parsed, so only that one is kept aside. The names become test name suffixes, which is why they
// hold letters only.
INSTANTIATE_TEST_SUITE_P(Stored, DollDataLoadTest,
                         ::testing::Values(StoredCase{"Nothing", nullptr, false},
                                           StoredCase{"EmptyObject", "{}", false},
                                           StoredCase{"NotJson", "{\"BodyChunks\":[", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
