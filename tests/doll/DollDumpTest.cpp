/*
 * Checks the JSON description of a doll, first as one whole text for a doll that stands waiting,
 * then field by field after a steered run and a series of changes. Comparing the dumped text also
 * fixes the order of the keys and the way numbers are written. The later checks read single
 * fields, because positions after a run are only known roughly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DollFixture.h"
#include "doll/DollDump.h"
#include "platform/engine/Engine.h"

namespace {

// A standing doll's pelvis is at her hips' joint of the layout, as the dump rounds it.
std::string Hips(const DollFixture& f) {
    // Rounds to three decimals, so 0.93712 becomes 937 / 1000 = 0.937. Going through the JSON type
    // writes the number as the dump does, without trailing zeros.
    return nlohmann::ordered_json(std::round(f.layout.Bone(DollBone::Hips).Joint.y * 1000.0) / 1000.0).dump();
}

}  // namespace

TEST(DollDumpTest, DescribesTheDollInItsDocumentedOrder) {
    DollFixture f;
    Player& p = *f.player;
    EXPECT_EQ(
        DollDump::Describe(p).dump(),
        R"({"position":[0.0,0.0,0.0],"hp":10,"parts":["Head","Pelvis","LeftArm","RightArm","LeftLeg","RightLeg"],)"
        R"("hair":"Default","hairColor":"Black","skinTone":"Default","dirt":{"Head":0,"Pelvis":0,"LeftArm":0,)"
        R"("RightArm":0,"LeftLeg":0,"RightLeg":0},"sizes":{"breasts":0.0,"hips":0.0},"knownSkills":[],"run":"waiting",)"
        R"("pelvis":[0.0,)" +
            Hips(f) + R"(,0.0]})");

    f.gameManager->StartGame();
    // Steering moves the pelvis sideways; the root runs straight on.
    f.Run(1.0);
    for (int i = 0; i < 10; ++i) {
        // The input is given again before each step, here for ten frames or a sixth of a second.
        p.UpdateHorizontalInput(1.0f);
        f.engine.Step();
    }
    const nlohmann::ordered_json steered = DollDump::Describe(p);
    EXPECT_GT(steered["pelvis"][0].get<double>(), 0.2);
    EXPECT_EQ(steered["position"][0], 0.0);
    EXPECT_GT(steered["pelvis"][2].get<double>(), 0.5) << "she runs";
    p.SetHair(HairType::sac);
    p.SetHairColor(HairColors::Pink);
    p.SetSkin(SkinTone::Mid);
    p.SetDirt();
    p.SetDirt();
    // The cut comes after both dirt calls, so the arm's 0 against the head's 2 shows that cutting
    // resets the dirt.
    p.DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
    p.ResizeBodyPart(SizableArea::Breasts, BodyPartSize::Large);
    p.SetSkill(PlayerSkills::YogaAir);
    const nlohmann::ordered_json d = DollDump::Describe(p);
    EXPECT_EQ(d["hp"], 8);
    EXPECT_EQ(d["parts"].dump(), R"(["Head","Pelvis","RightArm","LeftLeg","RightLeg"])");
    EXPECT_EQ(d["hair"], "sac");
    EXPECT_EQ(d["hairColor"], "Pink");
    EXPECT_EQ(d["skinTone"], "Mid");
    EXPECT_EQ(d["dirt"]["Head"], 2);
    EXPECT_EQ(d["dirt"]["LeftArm"], 0) << "a cut part is cleaned";
    EXPECT_EQ(d["sizes"]["breasts"], 40.0);
    EXPECT_EQ(d["knownSkills"].dump(), R"(["YogaAir"])");
    EXPECT_EQ(d["run"], "running");
    f.gameManager->LevelFailed();
    // Only the run state is read again, since failing the level must show in a fresh description.
    EXPECT_EQ(DollDump::Describe(p)["run"], "failed");
}
