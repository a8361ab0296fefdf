/*
 * Checks DollLayout::Parse against DollLayout::Default from three sides: the shipped doll.json,
 * texts with one bad member each, and text that is not JSON. Parse takes the text and a file name
 * for its log lines, and in the bad cases it still returns a layout, with built-in values where
 * the text could not be used. A DebugLogCapture is created before the Parse calls, because the
 * number and wording of the log lines are part of what is checked.
 */
#include <gtest/gtest.h>

#include "../doll/DollFixture.h"
#include "content/DollLayout.h"
#include "platform/util/DebugLog.h"

TEST(DollLayoutTest, TheShippedFileReadsCleanlyAndMatchesTheBuiltInDoll) {
    const std::string text = ReadDollContentFile();
    ASSERT_FALSE(text.empty()) << "content/doll.json is found through DOLLCLUB_SOURCE_DIR";
    platform::DebugLogCapture log;
    const DollLayout read = DollLayout::Parse(text, "doll.json");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    const DollLayout builtIn = DollLayout::Default();
    EXPECT_EQ(read.PartIds, builtIn.PartIds);
    for (int i = 0; i < DollPose::BONE_COUNT; ++i) {
        SCOPED_TRACE(builtIn.Bones[static_cast<std::size_t>(i)].Name);
        EXPECT_EQ(read.Bones[static_cast<std::size_t>(i)].Joint,
                  builtIn.Bones[static_cast<std::size_t>(i)].Joint);
        EXPECT_FLOAT_EQ(read.Bones[static_cast<std::size_t>(i)].Length,
                        builtIn.Bones[static_cast<std::size_t>(i)].Length);
    }
    EXPECT_FLOAT_EQ(read.Poser.YawBlend, builtIn.Poser.YawBlend);
    EXPECT_EQ(read.Garments[static_cast<int>(ClothType::Heeled)],
              builtIn.Garments[static_cast<int>(ClothType::Heeled)]);
}

TEST(DollLayoutTest, ABadMemberIsNamedInOneLineAndKeepsItsBuiltInValue) {
    struct Case {
        const char* text;
        const char* member;  // named in the log line
        bool (*kept)(const DollLayout&);
    };
    const DollLayout d = DollLayout::Default();
    // Static, so the lambdas below can read it without a capture; a capturing lambda would not
    // convert to the plain function pointer in Case.
    static const DollLayout builtIn = DollLayout::Default();
    // The named member is as precise as the fault: a bad joint is reported as bones.Head.joint,
    // but a Pelvis with id 9 is reported as parts, and the whole id list must stay built-in.
    const Case cases[] = {
        {R"({"bones":{"Hips":{"length":-1}}})", "bones.Hips.length",
         [](const DollLayout& l) {
             return l.Bone(DollBone::Hips).Length == builtIn.Bone(DollBone::Hips).Length;
         }},
        {R"({"bones":{"Head":{"joint":[0,"up",0]}}})", "bones.Head.joint",
         [](const DollLayout& l) {
             return l.Bone(DollBone::Head).Joint == builtIn.Bone(DollBone::Head).Joint;
         }},
        {R"({"bones":{"Tail":{"length":1}}})", "bones.Tail", [](const DollLayout&) { return true; }},
        {R"({"tuning":{"mass":"heavy"}})", "tuning.mass",
         [](const DollLayout& l) { return l.Mass == builtIn.Mass; }},
        {R"({"tuning":{"skinCount":11}})", "tuning.skinCount",
         [](const DollLayout& l) { return l.SkinCount == 0; }},
        {R"({"parts":{"Pelvis":{"id":9}}})", "parts",
         [](const DollLayout& l) { return l.PartIds == builtIn.PartIds; }},
        {R"({"parts":{"Tail":{"id":9}}})", "parts.Tail",
         [](const DollLayout& l) { return l.PartIds == builtIn.PartIds; }},
        {R"({"colors":{"hairColors":{"Pink":"pink"}}})", "colors.hairColors.Pink",
         [](const DollLayout& l) { return l.HairShades[1] == builtIn.HairShades[1]; }},
        {R"({"colors":{"garments":{"Cape":"#ffffff"}}})", "colors.garments.Cape",
         [](const DollLayout&) { return true; }},
        {R"([1,2,3])", "(top)", [](const DollLayout& l) { return l.PartIds == builtIn.PartIds; }},
    };
    (void)d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::DebugLogCapture log;
        const DollLayout layout = DollLayout::Parse(c.text, "doll.json");
        // Fatal, because the next lines index Lines()[0]; one failing case therefore ends the
        // loop.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("doll.json"), std::string::npos) << log.Lines()[0];
        // The quotes are part of the search, so 'parts' does not match a line that names
        // 'parts.Tail'.
        EXPECT_NE(log.Lines()[0].find(std::string("'") + c.member + "'"), std::string::npos)
            << log.Lines()[0];
        EXPECT_TRUE(c.kept(layout));
    }
}

TEST(DollLayoutTest, TextThatIsNotJsonGivesTheBuiltInDollAndOneLine) {
    platform::DebugLogCapture log;
    const DollLayout layout = DollLayout::Parse("{\"bones\": [", "doll.json");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("doll.json"), std::string::npos);
    EXPECT_EQ(layout.PartIds, DollLayout::Default().PartIds);
    const DollLayout good =
        DollLayout::Parse(R"({"bones":{"Hips":{"length":0.3}},"colors":{"lips":"#FF0080"}})", "doll.json");
    EXPECT_FLOAT_EQ(good.Bone(DollBone::Hips).Length, 0.3f);
    // Two hex digits per channel: FF is 255, 00 is 0 and 80 is 128.
    EXPECT_EQ(good.Lips, platform::Color::FromBytes(255, 0, 128));
}
