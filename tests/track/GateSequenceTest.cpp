// What the gates start after they fire, on the virtual clock: the delayed skin change, the syringe
// injection, the skill rows and the finish platform's doors, the body-resizer signs.
#include <gtest/gtest.h>

#include "GateFixture.h"
#include "content/GateTemplates.h"
#include "doll/BodyPartChunk.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "track/BodyResizer.h"
#include "track/BodyResizerDoor.h"
#include "track/FinishSkillChoice.h"
#include "track/GateLabel.h"
#include "track/SkillDoor.h"
#include "track/SkinToneDoor.h"
#include "track/SkinToneSelector.h"
#include "track/Syringe.h"
#include "track/SyringeLiquid.h"

namespace {

std::vector<LevelAnchor> Anchors(int count) {
    std::vector<LevelAnchor> out;
    for (int i = 0; i < count; ++i) out.push_back({{1.6f * static_cast<float>(i), 0, 0}, {}});
    return out;
}

// Samples the head's first chunk to tell which tone the doll has.
SkinTone HeadTone(GateFixture& f) {
    return f.Part(BodyParts::Head).BodyPartChunks.front()->SkinTone;
}

TEST(GateSequenceTest, SkinToneDoorSmokesAtOnceAndChangesTheSkinHalfASecondLater) {
    GateFixture f;
    f.level.SkinToneSelectors.push_back({{{0, 0, 5}, {}}, Anchors(2), {SkinTone::Dark, SkinTone::Mid}});
    LevelPrefab& prefab = f.Build();
    std::vector<SkinToneDoor*> doors = f.Doors<SkinToneDoor>(prefab);
    ASSERT_EQ(doors.size(), 2u);
    // She must not be dark to begin with, or the change could not be seen.
    ASSERT_NE(HeadTone(f), SkinTone::Dark);
    f.Enter(*doors[0], BodyParts::Head);
    EXPECT_TRUE(doors[0]->TriggerSmoke->IsPlaying());
    EXPECT_FALSE(doors[1]->TriggerSmoke->IsPlaying());
    const double entry = doors[0]->FiredAt();
    // RunUntil stops in the first frame at or past its target, so it can overshoot by almost a
    // frame. With frames of 1/60 s, 0.47 ends before 0.487, still short of half a second.
    f.RunUntil(entry + 0.47);
    EXPECT_NE(HeadTone(f), SkinTone::Dark) << "changed before half a second";
    f.RunUntil(entry + 0.51);
    EXPECT_EQ(HeadTone(f), SkinTone::Dark);
}

TEST(GateSequenceTest, SkinTonePanesAndEffectsTakeTheTone) {
    GateFixture f;
    f.level.SkinToneSelectors.push_back(
        {{{0, 0, 5}, {}}, Anchors(3), {SkinTone::Light, SkinTone::Mid, SkinTone::Dark}});
    LevelPrefab& prefab = f.Build();
    auto* row = prefab.GetGameObject().GetComponentInChildren<SkinToneSelector>();
    ASSERT_EQ(row->FilterRenderers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const platform::Color tone = f.levels->GetSkinToneColor(row->SkinTones[i]);
        const platform::Color pane = row->FilterRenderers[i]->GetMaterial().BaseColor();
        // Allows half of one 1/255 step, the error of a channel rounded to a byte; the smoke's
        // start colour is compared exactly.
        EXPECT_NEAR(pane.r, tone.r, 0.5f / 255);
        EXPECT_NEAR(pane.b, tone.b, 0.5f / 255);
        EXPECT_NEAR(pane.a, 150.0f / 255, 1e-6);
        EXPECT_EQ(row->SkinToneDoors[i]->TriggerSmoke->StartColor.g, tone.g);
    }
}

TEST(GateSequenceTest, ResizerInjectsAQuarterSecondAfterEntryAndStopsItsEffectsAtHalfASecond) {
    GateFixture f;
    f.level.BodyResizerDoors.push_back(
        {{{0, 0, 5}, {}}, SizableArea::Breasts, Anchors(2), {BodyPartSize::Medium, BodyPartSize::Large}});
    LevelPrefab& prefab = f.Build();
    std::vector<BodyResizer*> doors = f.Doors<BodyResizer>(prefab);
    ASSERT_EQ(doors.size(), 2u);
    BodyResizer& door = *doors[0];
    // Adds up all syringes of the door: 0 means none has injected, and a total equal to their
    // number fits one injection each.
    auto injected = [&] {
        int count = 0;
        for (const Syringe* syringe : door.Syringes) count += syringe->InjectionCount();
        return count;
    };
    f.Enter(door, BodyParts::Pelvis);
    ASSERT_TRUE(door.Fired());
    // Checked a little before each moment and up to two frames after it (each wait ends in the
    // first frame past its time).
    const double entry = door.FiredAt();
    // Offsets count from the entry, not from the previous wait, so overshoots do not add up.
    auto at = [&](double seconds) { f.RunUntil(entry + seconds); };
    // The checks below bracket three moments: the effects start at 0.1 s (0.07 and 0.135), the
    // injection comes at 0.25 s (0.22 and 0.285), and the effects stop at 0.5 s (0.47 and 0.535).
    EXPECT_FALSE(door.particleSystems[0]->IsEmitting());
    at(0.07);
    EXPECT_FALSE(door.particleSystems[0]->IsEmitting()) << "effects before 0.1 s";
    at(0.135);
    EXPECT_TRUE(door.particleSystems[0]->IsEmitting());
    at(0.22);
    EXPECT_EQ(injected(), 0) << "injected before the middle group landed";
    at(0.285);
    EXPECT_EQ(injected(), static_cast<int>(door.Syringes.size()));
    // This door is Medium, so the middle group is the one that comes down.
    EXPECT_NEAR(door.MidGroup->GetTransform().LocalPosition().y, BodyResizer::GROUP_DOWN_Y, 1e-4);
    at(0.47);
    EXPECT_TRUE(door.particleSystems[0]->IsEmitting());
    at(0.535);
    EXPECT_FALSE(door.particleSystems[0]->IsEmitting());
    // Leaves time for the group to rise; about 0.74 s after the entry both groups must be up.
    f.Run(0.2);
    EXPECT_NEAR(door.MidGroup->GetTransform().LocalPosition().y, BodyResizer::GROUP_UP_Y, 1e-4);
    EXPECT_NEAR(door.BigGroup->GetTransform().LocalPosition().y, BodyResizer::GROUP_UP_Y, 1e-4);
    // The doll's resize began: she may not steer while it runs.
    EXPECT_FALSE(f.player->SwipeEnabled);
}

TEST(GateSequenceTest, ResizerRowsAreTitledAndTheirDoorsLabelledBySize) {
    struct Case {
        SizableArea area;
        BodyPartSize size;
        const char* title;
        const char* label;
        bool mid;
        bool big;
    };
    // The size decides both the label and the group shown: Large gives BIG and the big group,
    // Medium gives SMALL and the middle one, Small gives an empty label and neither group. The
    // title depends on the area alone.
    const Case cases[] = {
        {SizableArea::Hips, BodyPartSize::Large, "HIPS", "BIG", false, true},
        {SizableArea::Breasts, BodyPartSize::Medium, "BREASTS", "SMALL", true, false},
        {SizableArea::Hips, BodyPartSize::Small, "HIPS", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" ") + c.label);
        GateFixture f;
        f.level.BodyResizerDoors.push_back({{{0, 0, 5}, {}}, c.area, Anchors(1), {c.size}});
        LevelPrefab& prefab = f.Build();
        auto* row = prefab.GetGameObject().GetComponentInChildren<BodyResizerDoor>();
        ASSERT_EQ(row->bodyResizers.size(), 1u);
        EXPECT_EQ(row->DoorText->Text(), c.title);
        EXPECT_EQ(row->SizeTexts[0]->Text(), c.label);
        const BodyResizer& door = *row->bodyResizers[0];
        EXPECT_EQ(door.MidGroup->ActiveSelf(), c.mid);
        EXPECT_EQ(door.BigGroup->ActiveSelf(), c.big);
        EXPECT_EQ(door.SizableArea, c.area);
        for (const Syringe* syringe : door.Syringes)
            EXPECT_FALSE(syringe->SyringeLiquid->TopPart->ActiveSelf());
    }
}

TEST(GateSequenceTest, SkillDoorStartsTheStandAndIgnoresEntriesWhileOneRuns) {
    GateFixture f;
    SkillSelectorRowData row;
    row.At = {{0, 0, 5}, {}};
    row.DoorAnchors = Anchors(2);
    row.SkillType = {PlayerSkills::Saxophone, PlayerSkills::Twerk};
    row.PlayerPos = {{0, 0, 8}, {}};
    f.level.SkillSelectors.push_back(row);
    LevelPrefab& prefab = f.Build();
    std::vector<SkillDoor*> doors = f.Doors<SkillDoor>(prefab);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->SkillDoorPicture->GetMaterial().BaseMap(),
              f.levels->GetSkillTexture(PlayerSkills::Saxophone));

    // Setting the flag by hand imitates a stand in progress. The door must ignore the entry and
    // stay armed, or it could not fire later.
    f.player->SkillSequenceActive = true;
    f.Enter(*doors[1], BodyParts::Head);
    EXPECT_FALSE(doors[1]->IsSpent());
    f.player->SkillSequenceActive = false;
    // With the flag down, two parts enter in turn; by the end the door has fired and raised the
    // flag itself.
    f.Enter(*doors[1], BodyParts::Pelvis);
    f.Enter(*doors[1], BodyParts::Head);
    EXPECT_TRUE(doors[1]->Fired());
    // Firing one door spends its neighbour too, so the row gives only one skill.
    EXPECT_TRUE(doors[0]->IsSpent());
    EXPECT_TRUE(f.player->SkillSequenceActive);
}

TEST(GateSequenceTest, SkillDoorsNameTheirSkillInWordsAPlayerReads) {
    struct Case {
        PlayerSkills skill;
        const char* shown;
    };
    // The enum names have no spaces, so the shown text must separate the words: YogaAir reads YOGA
    // AIR, while Guitar stays one word.
    const Case cases[] = {{PlayerSkills::BellyDance, "BELLY DANCE"},
                          {PlayerSkills::YogaAir, "YOGA AIR"},
                          {PlayerSkills::Guitar, "GUITAR"}};
    GateFixture f;
    SkillSelectorRowData row;
    row.At = {{0, 0, 5}, {}};
    row.DoorAnchors = Anchors(3);
    // The skills run parallel to the anchors, and the doors are expected back in the same order.
    for (const Case& c : cases) row.SkillType.push_back(c.skill);
    row.PlayerPos = {{0, 0, 8}, {}};
    f.level.SkillSelectors.push_back(row);
    std::vector<SkillDoor*> doors = f.Doors<SkillDoor>(f.Build());
    ASSERT_EQ(doors.size(), std::size(cases));
    for (std::size_t i = 0; i < doors.size(); ++i) {
        ASSERT_NE(doors[i]->SkillName, nullptr);
        EXPECT_EQ(doors[i]->SkillName->Text(), cases[i].shown);
    }
}

// Takes the place of the finish platform and appends each choice it receives, so the test sees
// both which skill arrived and how often.
class RecordingFinish : public CustomBehaviour, public SkillChoiceReceiver {
public:
    void ChildTriggered(SkillDoor& door) override { Chosen.push_back(door.SkillType); }
    std::vector<PlayerSkills> Chosen;
};

TEST(GateSequenceTest, ADoorWithoutARowHandsTheChoiceToTheFinishPlatform) {
    GateFixture f;
    auto& finish = f.engine.MainScene().CreateObject("Finish").AddComponent<RecordingFinish>();
    // Must be set before the entry, since a door without a row sends its choice there.
    f.levels->LevelFinishPlatform = &finish;
    // Build is not used here, so the templates are registered by hand before one is instantiated
    // by name.
    GateTemplates::RegisterIfMissing(f.engine.Templates());
    platform::GameObject* object = f.engine.MainScene().Instantiate("SkillDoor");
    auto* door = object->GetComponent<SkillDoor>();
    door->Initialize(*f.gameManager);
    door->SetParentAndProperties(PlayerSkills::YogaAir);
    f.Enter(*door, BodyParts::Head);
    EXPECT_TRUE(door->Fired());
    EXPECT_EQ(finish.Chosen, std::vector<PlayerSkills>{PlayerSkills::YogaAir});
    // The choice goes to the receiver alone; the door starts no stand on the track.
    EXPECT_FALSE(f.player->SkillSequenceActive);
    // Only once.
    f.Enter(*door, BodyParts::Pelvis);
    EXPECT_EQ(finish.Chosen.size(), 1u);
}

}  // namespace
