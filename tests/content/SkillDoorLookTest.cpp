// How a skill door shows its skill before the doll reaches the row: its picture is the skill's
// colour with a white pictogram on it, one of its own per skill, and its name is written in the
// interface's own (proportional) lettering rather than block letters of one width.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/GateTemplates.h"
#include "content/LevelLookupsBuilder.h"
#include "levels/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SceneTextRaster.h"
#include "track/GateLabel.h"
#include "track/SkillDoor.h"

namespace {

bool IsWhite(const platform::Color& c) {
    return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
}

TEST(SkillDoorLookTest, EachSkillsPictureIsAWhitePictogramOfItsOwnOnItsColour) {
    platform::Engine engine;
    LevelManager& levels = engine.MainScene().CreateObject("LevelManager").AddComponent<LevelManager>();
    LevelLookupsBuilder::Fill(levels);
    std::set<std::vector<std::uint8_t>> distinct;
    for (int skill = 0; skill < static_cast<int>(PlayerSkills::MAX); ++skill) {
        SCOPED_TRACE(skill);
        const auto picture = levels.GetSkillTexture(static_cast<PlayerSkills>(skill));
        ASSERT_NE(picture, nullptr);
        const int w = picture->Width(), h = picture->Height();
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_FALSE(IsWhite(picture->GetPixel(x, y))) << "a corner at " << x << ", " << y;
        int white = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) white += IsWhite(picture->GetPixel(x, y)) ? 1 : 0;
        const double share = static_cast<double>(white) / (w * h);
        EXPECT_GT(share, 0.03) << "the pictogram";
        EXPECT_LT(share, 0.4) << "the pictogram";
        distinct.insert(picture->Pixels());
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(PlayerSkills::MAX));
}

TEST(SkillDoorLookTest, TheNameIsWrittenInTheInterfacesProportionalLettering) {
    if (!platform::SceneTextRaster::Interface().Available())
        GTEST_SKIP() << "the interface's font file is not installed here";
    platform::Engine engine;
    GateTemplates::RegisterIfMissing(engine.Templates());
    platform::GameObject* door = engine.MainScene().Instantiate("SkillDoor");
    ASSERT_NE(door, nullptr);
    GateLabel* name = door->GetComponent<SkillDoor>()->SkillName;
    ASSERT_NE(name, nullptr);
    // Letters of one width (the block letters) would make both signs as wide.
    name->SetText("IIIIII");
    const float narrow = name->GetTransform().LocalScale().x;
    name->SetText("WWWWWW");
    const float wide = name->GetTransform().LocalScale().x;
    EXPECT_GT(wide, 1.5f * narrow);
}

}  // namespace
