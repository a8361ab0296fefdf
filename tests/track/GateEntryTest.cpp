// The gate doors driven by the real doll through their real trigger volumes: which body parts fire
// them, once per row, the width rule, the haptic and its switch.
#include <gtest/gtest.h>

#include "GateFixture.h"
#include "content/GateTemplates.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "track/ClothesChanger.h"
#include "track/HairSelector.h"
#include "track/SparePartDoor.h"

namespace {

enum class Family { Hair, HairColor, SkinTone, Clothes, Skill, Resizer, Press };

// The switch has no default, so a compiler that checks enum switches can point out a family added
// without a name. The final return is reached only by a value outside the enum.
const char* Name(Family family) {
    switch (family) {
        case Family::Hair:
            return "hair";
        case Family::HairColor:
            return "hair colour";
        case Family::SkinTone:
            return "skin tone";
        case Family::Clothes:
            return "clothes";
        case Family::Skill:
            return "skill";
        case Family::Resizer:
            return "resizer";
        case Family::Press:
            return "press";
    }
    return "?";
}

// One row of `doors` doors of the family, 1.6 apart, 5 m ahead of the level root.
void AddRow(LevelData& level, Family family, int doors) {
    std::vector<LevelAnchor> anchors;
    // Centres the row on x = 0: two doors stand at -0.8 and 0.8, three at -1.6, 0 and 1.6. The
    // division is by 2.0f because an integer division would shift rows with an even number of
    // doors.
    for (int i = 0; i < doors; ++i)
        anchors.push_back({{1.6f * (static_cast<float>(i) - (doors - 1) / 2.0f), 0, 0}, {}});
    const LevelAnchor at{{0, 0, 5}, {}};
    // The per-door lists run parallel to the anchors, so each is filled with exactly one value per
    // door.
    const auto n = static_cast<std::size_t>(doors);
    switch (family) {
        case Family::Hair:
            level.HairSelectorDoors.push_back(
                {at, anchors, std::vector<HairType>(n, HairType::topuz_sac), {}, {}});
            break;
        case Family::HairColor:
            level.HairColorSelectorDoors.push_back(
                {at, anchors, std::vector<HairColors>(n, HairColors::Pink)});
            break;
        case Family::SkinTone:
            level.SkinToneSelectors.push_back({at, anchors, std::vector<SkinTone>(n, SkinTone::Dark)});
            break;
        case Family::Clothes:
            level.ClothesChangerDoors.push_back(
                {at, anchors, std::vector<ClothType>(n, ClothType::RedDress)});
            break;
        case Family::Skill: {
            SkillSelectorRowData row;
            row.At = at;
            row.DoorAnchors = anchors;
            row.SkillType.assign(n, PlayerSkills::Guitar);
            // The stand and its lift lie at z = 8, three metres beyond the row at z = 5.
            row.PlayerPos = {{0, 0, 8}, {}};
            row.Lift = {{0, -0.2f, 8}, {}};
            level.SkillSelectors.push_back(row);
            break;
        }
        case Family::Resizer:
            level.BodyResizerDoors.push_back(
                {at, SizableArea::Hips, anchors, std::vector<BodyPartSize>(n, BodyPartSize::Large)});
            break;
        case Family::Press:
            // A press has no row record of its own. Each anchor becomes a separate entry, and the
            // row's position is added here so that the presses stand where a row's doors would.
            for (const LevelAnchor& anchor : anchors)
                level.SparePartDoors.push_back({{anchor.Position + at.Position, {}}});
            break;
    }
}

// Builds four cases for each family, two with the body parts that fire every gate and two with
// limbs, and runs each one against a doll and level of its own.
TEST(GateEntryTest, HeadOrPelvisFiresTheGatesAndAnyPartFiresThePress) {
    struct Case {
        Family family;
        BodyParts part;
        bool fires;
        int haptics;
    };
    std::vector<Case> cases;
    for (Family family : {Family::Hair, Family::HairColor, Family::SkinTone, Family::Clothes, Family::Skill,
                          Family::Resizer, Family::Press}) {
        // Skill doors and the press play no haptic; every other gate one light impact.
        const int haptic = family == Family::Skill || family == Family::Press ? 0 : 1;
        // The press is the one family a limb may fire, so this one flag decides both the firing
        // and the haptic expected in the two limb cases.
        const bool limbsFire = family == Family::Press;
        cases.push_back({family, BodyParts::Head, true, haptic});
        cases.push_back({family, BodyParts::Pelvis, true, haptic});
        cases.push_back({family, BodyParts::LeftArm, limbsFire, limbsFire ? haptic : 0});
        cases.push_back({family, BodyParts::RightLeg, limbsFire, limbsFire ? haptic : 0});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.family)) + " entered by part " +
                     std::to_string(static_cast<int>(c.part)));
        // A new fixture for each case keeps spent doors and recorded haptics from leaking into the
        // next one; the haptic count is a running total for the whole engine.
        GateFixture f;
        AddRow(f.level, c.family, 1);
        LevelPrefab& prefab = f.Build();
        std::vector<GateDoor*> doors = f.Doors(prefab);
        ASSERT_EQ(doors.size(), 1u);
        f.Enter(*doors[0], c.part);
        EXPECT_EQ(doors[0]->Fired(), c.fires);
        // With a single door, fired and spent go together. In longer rows they part: a neighbour
        // can be spent without ever having fired.
        EXPECT_EQ(doors[0]->IsSpent(), c.fires);
        EXPECT_EQ(f.Haptics(), c.haptics);
    }
}

// The press is left out because its doors are independent entries with no row to close.
TEST(GateEntryTest, OneDoorOfARowFiresAndTheOthersNeverDo) {
    for (Family family : {Family::Hair, Family::HairColor, Family::SkinTone, Family::Clothes, Family::Skill,
                          Family::Resizer}) {
        SCOPED_TRACE(Name(family));
        GateFixture f;
        AddRow(f.level, family, 3);
        LevelPrefab& prefab = f.Build();
        std::vector<GateDoor*> doors = f.Doors(prefab);
        ASSERT_EQ(doors.size(), 3u);
        // Head and pelvis both inside the first door in one pass: it fires once.
        f.Enter(*doors[0], BodyParts::Head);
        // The door is already spent here, so Enter sees no change of state and runs its full three
        // frames, which gives a wrong second firing time to happen.
        f.Enter(*doors[0], BodyParts::Pelvis);
        // Then the doll swerves through the other two.
        f.Enter(*doors[1], BodyParts::Head);
        // The swerve uses both parts that can fire a gate, so neither door stays quiet merely
        // because a limb touched it.
        f.Enter(*doors[2], BodyParts::Pelvis);
        EXPECT_TRUE(doors[0]->Fired());
        EXPECT_FALSE(doors[1]->Fired());
        EXPECT_FALSE(doors[2]->Fired());
        // Every volume of the row is off (the clothes row only closes them; the others are spent).
        for (GateDoor* door : doors) EXPECT_FALSE(door->GetBoxCollider()->Enabled());
        // The count covers all four entries, so a second haptic from the same door or from a
        // neighbour would show here.
        EXPECT_EQ(f.Haptics(), family == Family::Skill ? 0 : 1);
    }
}

// Rows of one or two doors get 1.6 wide doors and rows of three or more get 1.0. Hair colour,
// skill and resizer doors keep the template's width whatever the row size.
TEST(GateEntryTest, DoorWidthsFollowTheRowSizeExceptForTemplateWidthFamilies) {
    struct Case {
        Family family;
        int doors;
        float width;
    };
    const float keep = GateTemplates::TEMPLATE_WIDTH;
    const Case cases[] = {
        {Family::Hair, 1, 1.6f},      {Family::Hair, 2, 1.6f},     {Family::Hair, 3, 1.0f},
        {Family::Hair, 5, 1.0f},      {Family::SkinTone, 2, 1.6f}, {Family::SkinTone, 3, 1.0f},
        {Family::Clothes, 1, 1.6f},   {Family::Clothes, 4, 1.0f},  {Family::HairColor, 1, keep},
        {Family::HairColor, 3, keep}, {Family::Skill, 2, keep},    {Family::Resizer, 3, keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.family)) + " x" + std::to_string(c.doors));
        GateFixture f;
        AddRow(f.level, c.family, c.doors);
        LevelPrefab& prefab = f.Build();
        std::vector<GateDoor*> doors = f.Doors(prefab);
        ASSERT_EQ(doors.size(), static_cast<std::size_t>(c.doors));
        for (GateDoor* door : doors) {
            EXPECT_FLOAT_EQ(door->DoorWidth(), c.width);
            // The frame follows the volume: the right post stands at its edge.
            const platform::GameObject* post = nullptr;
            for (platform::Transform* child : door->GetTransform().Children())
                if (child->GetGameObject().Name() == "PostRight") post = &child->GetGameObject();
            // The search leaves the pointer null when no child has that name, so this has to stop
            // the test before the position is read.
            ASSERT_NE(post, nullptr);
            // The post's position is local to the door, whose volume is centred on it, so a door
            // 1.6 wide has its right post at 0.8 and one 1.0 wide at 0.5.
            EXPECT_FLOAT_EQ(post->GetTransform().LocalPosition().x, c.width / 2);
        }
    }
}

TEST(GateEntryTest, WithVibrationOffTheGateFiresSilently) {
    GateFixture f;
    f.vibrations->ToggleVibration();
    // ToggleVibration flips the current state rather than setting it, so the test makes sure that
    // it ended up off before relying on silence.
    ASSERT_FALSE(f.vibrations->IsVibrationOn());
    AddRow(f.level, Family::Clothes, 2);
    LevelPrefab& prefab = f.Build();
    std::vector<GateDoor*> doors = f.Doors(prefab);
    f.Enter(*doors[1], BodyParts::Head);
    // The firing is checked along with the silence, since a door that never reacted would also
    // leave the haptic count at zero.
    EXPECT_TRUE(doors[1]->Fired());
    EXPECT_EQ(f.Haptics(), 0);
}

// Runs the same check for hair and hair colour doors, since both hold back on the one flag on the
// player.
TEST(GateEntryTest, HairDoorsWaitWhileAHairSequenceRuns) {
    for (Family family : {Family::Hair, Family::HairColor}) {
        SCOPED_TRACE(Name(family));
        GateFixture f;
        AddRow(f.level, family, 2);
        LevelPrefab& prefab = f.Build();
        std::vector<GateDoor*> doors = f.Doors(prefab);
        // The flag is set by hand, which gives the state of a running sequence without having to
        // start one and wait for it.
        f.player->HairSequenceActive = true;
        f.Enter(*doors[0], BodyParts::Head);
        // The refused entry must leave no trace: if it spent the door or its row, the player would
        // lose the gate for good once the sequence ended.
        EXPECT_FALSE(doors[0]->IsSpent());
        EXPECT_FALSE(doors[1]->IsSpent());
        EXPECT_EQ(f.Haptics(), 0);
        // Still armed: once the sequence is over the same door fires on the next entry.
        f.player->HairSequenceActive = false;
        // The pelvis entry moves the volume away from the head, where the refused entry left it,
        // so the door gets a new entry rather than a contact that is still going on.
        f.Enter(*doors[0], BodyParts::Pelvis);
        f.Enter(*doors[0], BodyParts::Head);
        EXPECT_TRUE(doors[0]->Fired());
        // This door was never touched; it is spent because its neighbour fired.
        EXPECT_TRUE(doors[1]->IsSpent());
    }
}

TEST(GateEntryTest, HairDoorHidesItsModelAndGivesTheStyle) {
    GateFixture f;
    AddRow(f.level, Family::Hair, 2);
    LevelPrefab& prefab = f.Build();
    std::vector<HairSelector*> doors = f.Doors<HairSelector>(prefab);
    ASSERT_EQ(doors.size(), 2u);
    // Hairs is indexed by the numeric value of the hair type, so the order of that list has to
    // match the enum. The row was filled with topuz_sac for both doors.
    ASSERT_EQ(doors[0]->SelectedHair, doors[0]->Hairs[static_cast<int>(HairType::topuz_sac)]);
    EXPECT_TRUE(doors[0]->SelectedHair->ActiveSelf());
    f.Enter(*doors[0], BodyParts::Head);
    EXPECT_FALSE(doors[0]->SelectedHair->ActiveSelf());
    // Only the model of the door that fired disappears, although the whole row is closed.
    EXPECT_TRUE(doors[1]->SelectedHair->ActiveSelf());
    EXPECT_EQ(f.player->HairType, HairType::topuz_sac);
}

TEST(GateEntryTest, ClothesDoorClosesItsRowButLeavesTheOtherGarmentsOnShow) {
    GateFixture f;
    AddRow(f.level, Family::Clothes, 3);
    LevelPrefab& prefab = f.Build();
    std::vector<ClothesChanger*> doors = f.Doors<ClothesChanger>(prefab);
    ASSERT_EQ(doors.size(), 3u);
    // The garments must be on show beforehand, or the hidden one checked below would prove
    // nothing.
    for (ClothesChanger* door : doors) ASSERT_TRUE(door->ShownCloth()->ActiveSelf());
    // The middle door is used so that there is an untouched neighbour on either side of it.
    f.Enter(*doors[1], BodyParts::Pelvis);
    for (ClothesChanger* door : doors) EXPECT_FALSE(door->GetBoxCollider()->Enabled());
    EXPECT_TRUE(doors[0]->ShownCloth()->ActiveSelf());
    EXPECT_FALSE(doors[1]->ShownCloth()->ActiveSelf());
    EXPECT_TRUE(doors[2]->ShownCloth()->ActiveSelf());
}

TEST(GateEntryTest, PressGivesBackALostPart) {
    GateFixture f;
    AddRow(f.level, Family::Press, 1);
    LevelPrefab& prefab = f.Build();
    // The doll's left arm is missing (its object switched off), the leg passes under the press.
    f.Part(BodyParts::LeftArm).GetGameObject().SetActive(false);
    std::vector<SparePartDoor*> presses = f.Doors<SparePartDoor>(prefab);
    ASSERT_EQ(presses.size(), 1u);
    f.Enter(*presses[0], BodyParts::RightLeg);
    EXPECT_TRUE(presses[0]->Fired());
    EXPECT_TRUE(presses[0]->CloudParticle->IsPlaying());
    // ActiveInHierarchy also needs every parent of the arm to be active, so it shows that the arm
    // is really back on the doll and not just switched on under a hidden parent.
    EXPECT_TRUE(f.Part(BodyParts::LeftArm).GetGameObject().ActiveInHierarchy());
}

}  // namespace

namespace {

// The doll runs down the track into a row of two doors meeting straight ahead of her: her parts
// pass one after another and into both doors, one fires, once, and her pelvis slides under it
// (the skin-tone row does not move her).
TEST(GateRunTest, TheRunningDollPassesARowAndFiresItsDoorOnce) {
    // These are the families whose doors are 1.6 wide in a row of two. Centred at -0.8 and 0.8,
    // they meet at x = 0, right in the doll's path.
    for (Family family : {Family::Hair, Family::Clothes, Family::SkinTone}) {
        SCOPED_TRACE(Name(family));
        GateFixture f;
        AddRow(f.level, family, 2);
        LevelPrefab& prefab = f.Build();
        std::vector<GateDoor*> doors = f.Doors(prefab);
        ASSERT_EQ(doors.size(), 2u);
        const float doorZ = doors[0]->GetTransform().Position().z;
        f.player->ActivateInputAndMoving();
        // The limit turns a doll that gets stuck or never starts into a failed assertion instead
        // of an endless loop.
        const double limit = f.engine.GetTime().GameTime() + 12.0;
        while (!doors[0]->Fired() && !doors[1]->Fired() && f.engine.GetTime().GameTime() < limit)
            f.engine.Step();
        ASSERT_TRUE(doors[0]->Fired() || doors[1]->Fired()) << "the doll never reached the row";
        // Either door may win, because the doll runs along the line where the two meet.
        const GateDoor& entered = doors[0]->Fired() ? *doors[0] : *doors[1];
        // The slide takes 0.1 s; afterwards the doll's own steering has her again.
        const float startX = f.player->PelvisBody()->GetTransform().Position().x;
        const float target = family == Family::SkinTone ? startX : entered.GetTransform().Position().x;
        // Keeps the smallest distance seen over the twelve frames. Checking only the last frame
        // could fail after a correct slide, since steering may have moved her off the centre again
        // by then.
        float closest = 1e9f;
        for (int frame = 0; frame < 12; ++frame) {
            f.engine.Step();
            closest =
                std::min(closest, std::abs(f.player->PelvisBody()->GetTransform().Position().x - target));
        }
        EXPECT_LT(closest, 0.05f);
        f.Run(1.5);
        EXPECT_GT(f.player->Pelvis->Position().z, doorZ) << "the doll did not get past the row";
        // Adding the two flags as numbers catches both failures at once: 0 means that neither
        // fired and 2 that both did.
        EXPECT_EQ(static_cast<int>(doors[0]->Fired()) + static_cast<int>(doors[1]->Fired()), 1);
        EXPECT_EQ(f.Haptics(), 1);
    }
}

}  // namespace
