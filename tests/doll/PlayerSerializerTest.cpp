/*
 * Checks that a doll can be turned into a DollData record and built again from it, and that her
 * life gauge shows the right picture. The serializer tests shape the fixture's doll, save it with
 * SerializePlayer, hand the record to Rebuild and compare the dolls or their JSON text. Some edit
 * the record in between, to see how Deserialize treats values the doll cannot show. The gauge
 * tests drive ActivateHpUI and UpdateHp and read icons, text, fill and canvas. Results that come
 * from a tween, a delay or a frame update need Run or StepFrames before they are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DollFixture.h"
#include "content/DollGaugeBuilder.h"
#include "doll/PlayerSerializer.h"
#include "doll/UIDollHP.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/JsonRecord.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// A run doll with a serializer beside it, the way the game's player manager holds one.
class SerializerFixture : public DollFixture {
public:
    SerializerFixture() {
        serializer = &engine.MainScene().CreateObject("PlayerSerializer").AddComponent<PlayerSerializer>();
        // Deserialize builds from the template of this name. WithoutTheTemplateNothingIsBuilt
        // changes the name after Initialize and expects null, so the name has to be looked up at
        // rebuild time.
        serializer->PlayerPrefab = DollBuilder::TEMPLATE;
        serializer->Initialize(*gameManager);
    }

    // GetChunk has to find the area, so ask only for one the part has, such as Main on the pelvis.
    BodyPartChunk& Chunk(BodyParts part, BodyPartArea area) const { return *Part(part).GetChunk(area); }

    // The doll rebuilt from a record, with its size tweens run out.
    Player& Rebuild(const DollData& data) {
        Player* rebuilt = serializer->Deserialize(data);
        EXPECT_NE(rebuilt, nullptr);
        Run(1.0);
        return *rebuilt;
    }

    // Borrowed: the component belongs to its object in the engine's main scene, so the fixture
    // does not delete it.
    PlayerSerializer* serializer = nullptr;
};

// True as soon as one hair object is switched on; empty slots in the list are skipped. It looks at
// the objects and not at HairType, so a test can hold the stored type against what is really
// shown.
bool HairShown(const Player& doll) {
    for (const platform::GameObject* hair : doll.Hairs)
        if (hair && hair->ActiveSelf()) return true;
    return false;
}

// One way of shaping the doll before she is saved. The name becomes part of the test's name, and
// hp is expected both before the save and after the rebuild.
struct RoundTripCase {
    const char* name;
    std::function<void(SerializerFixture&)> shape;  // what the run did to the doll
    int hp;
};

class DollRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Comparing two saves as text covers the members of the record at once, so a new member is checked
// without touching this test. The separate checks before it cover what the text cannot show, such
// as the parent and the visible hair.
TEST_P(DollRoundTripTest, TheRebuiltDollSavesTheSameRecordByteForByte) {
    SerializerFixture f;
    GetParam().shape(f);
    // Resizing runs as a tween, so the first doll is also given a second to settle; otherwise a
    // resting doll would be compared with one still changing size.
    f.Run(1.0);
    const DollData saved = f.serializer->SerializePlayer(*f.player);
    // Stops here if the shape did not do its work, since a round trip of an unchanged doll would
    // prove nothing about the case.
    ASSERT_EQ(f.player->GetHPofDoll(), GetParam().hp);

    Player& rebuilt = f.Rebuild(saved);
    // The rebuilt doll must stand at the top of the scene, not below the serializer's object.
    EXPECT_EQ(rebuilt.GetGameObject().GetTransform().Parent(), nullptr);
    EXPECT_EQ(rebuilt.GetHPofDoll(), GetParam().hp);
    EXPECT_EQ(rebuilt.HairType, saved.HairType);
    EXPECT_EQ(HairShown(rebuilt), saved.HairType != HairType::Default);
    // Every chunk is where the record says, with its look: a second save gives the same text.
    EXPECT_EQ(platform::ToJson(f.serializer->SerializePlayer(rebuilt)), platform::ToJson(saved));
}

INSTANTIATE_TEST_SUITE_P(
    Dolls, DollRoundTripTest,
    ::testing::Values(RoundTripCase{"FullDoll",
                                    [](SerializerFixture& f) {
                                        // Hair, skin, clothes and sizes are changed but nothing is
                                        // cut, so the hit points stay at 10.
                                        f.player->SetHair(HairType::sac);
                                        f.player->SetHairColor(HairColors::Pink);
                                        f.player->SetSkin(SkinTone::Dark);
                                        f.player->SetDress(ClothType::TShirtBlue);
                                        f.player->SetDress(ClothType::SkirtRed);
                                        f.player->ResizeBodyPart(SizableArea::Breasts, BodyPartSize::Large);
                                        f.player->ResizeBodyPart(SizableArea::Hips, BodyPartSize::Medium);
                                    },
                                    10},
                      RoundTripCase{"CutLeftArm",
                                    [](SerializerFixture& f) {
                                        f.player->SetSkin(SkinTone::Light);
                                        // One lost limb costs two points: 10 - 2 = 8.
                                        f.player->DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
                                    },
                                    8},
                      RoundTripCase{
                          "DirtyChunk",
                          [](SerializerFixture& f) {
                              f.Chunk(BodyParts::Pelvis, BodyPartArea::Main).SetDirt(DirtType::Level2);
                          },
                          10},
                      RoundTripCase{"PartlyRepairedArm",
                                    [](SerializerFixture& f) {
                                        f.player->DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
                                        // One mended piece does not make the arm whole, so the
                                        // points stay at 8 while the arm's chunks are saved in a
                                        // mixed state, some on and some off.
                                        f.Part(BodyParts::LeftArm).RepairBodyPartChunks(1);
                                    },
                                    8},
                      RoundTripCase{"NoHair", [](SerializerFixture&) {}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the hand is hit, yet all the arm's entries must be saved as inactive, because the cut takes
// the whole arm. The rebuilt doll then has to lose the left arm alone, which leaves 8 points.
TEST(PlayerSerializerTest, ACutArmIsSavedHiddenAndComesBackOff) {
    SerializerFixture f;
    f.player->DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Hand);
    const DollData saved = f.serializer->SerializePlayer(*f.player);
    int armEntries = 0;
    for (const StoredBodyChunk& entry : saved.BodyChunks) {
        if (entry.CurrentBodyPart != BodyParts::LeftArm) continue;
        ++armEntries;
        EXPECT_FALSE(entry.isActive);
    }
    // Without this count the loop would also pass if the record held no left arm entries at all.
    EXPECT_EQ(static_cast<std::size_t>(armEntries), f.Part(BodyParts::LeftArm).BodyPartChunks.size());
    Player& rebuilt = f.Rebuild(saved);
    EXPECT_FALSE(rebuilt.GetBodyPart(BodyParts::LeftArm)->isActive);
    EXPECT_TRUE(rebuilt.GetBodyPart(BodyParts::RightArm)->isActive);
    EXPECT_EQ(rebuilt.GetHPofDoll(), 8);
}

// Follows the dirt through three places: the chunk's level, the visible dirt mesh with its blend
// shape at 20 for Level2, and the record saved from the rebuilt doll.
TEST(PlayerSerializerTest, ADirtyChunkComesBackAtItsLevelAndShowsItsDirt) {
    SerializerFixture f;
    BodyPartChunk& pelvis = f.Chunk(BodyParts::Pelvis, BodyPartArea::Main);
    ASSERT_NE(pelvis.Dirt, nullptr);
    pelvis.SetDirt(DirtType::Level2);
    const DollData saved = f.serializer->SerializePlayer(*f.player);
    Player& rebuilt = f.Rebuild(saved);
    const BodyPartChunk& chunk = *rebuilt.GetBodyPart(BodyParts::Pelvis)->GetChunk(BodyPartArea::Main);
    EXPECT_EQ(chunk.DirtType, DirtType::Level2);
    EXPECT_TRUE(chunk.Dirt->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(chunk.Dirt->GetBlendShapeWeight(0), 20.0f);
    // The second save is searched because the level must survive another trip, not just look right
    // on this doll.
    bool savedLevel2 = false;
    for (const StoredBodyChunk& entry : f.serializer->SerializePlayer(rebuilt).BodyChunks)
        savedLevel2 |= entry.CurrentBodyPart == BodyParts::Pelvis &&
                       entry.BodyPartArea == BodyPartArea::Main && entry.DirtType == DirtType::Level2;
    EXPECT_TRUE(savedLevel2);
}

TEST(PlayerSerializerTest, WithoutHairTheColourOfTheRecordChangesNothing) {
    SerializerFixture f;
    DollData saved = f.serializer->SerializePlayer(*f.player);
    ASSERT_EQ(static_cast<int>(saved.HairType), -1);
    const HairColors templateColour = f.player->HairColor;
    // Picks a colour that differs from the template's: Yellow if that is Pink, otherwise Pink.
    // With the same colour the last check could not tell an ignored value from an applied one.
    saved.HairColor = templateColour == HairColors::Pink ? HairColors::Yellow : HairColors::Pink;
    Player& rebuilt = f.Rebuild(saved);
    EXPECT_FALSE(HairShown(rebuilt));
    EXPECT_EQ(rebuilt.HairColor, templateColour);
}

// Pins the text layout of the record. Reordering the members of DollData or StoredBodyChunk, or
// the order in which chunks are collected, breaks this test.
TEST(PlayerSerializerTest, TheRecordKeepsItsMemberOrderAndChunkOrder) {
    SerializerFixture f;
    f.player->SetHair(HairType::sac);
    const DollData saved = f.serializer->SerializePlayer(*f.player);
    const std::string text = platform::ToJson(saved);
    // With a start position of 0, rfind can only match at the very beginning, so this is a "starts
    // with" check.
    EXPECT_EQ(text.rfind("{\"BodyChunks\":[{\"isActive\":true,\"CurrentBodyPart\":", 0), 0u) << text;
    // The closing brace shows that BlendShapeValue is the last member of an entry, and a zero
    // float must be written as 0.0, not 0.
    EXPECT_NE(text.find("\"BlendShapeValue\":0.0}"), std::string::npos) << text;
    EXPECT_NE(
        text.find("],\"HairType\":" + std::to_string(static_cast<int>(HairType::sac)) + ",\"HairColor\":"),
        std::string::npos)
        << text;
    // Parts in the doll's list order, chunks in each part's order.
    std::size_t i = 0;
    for (const BodyPart* part : f.player->CurrentBodyParts)
        for (const BodyPartChunk* chunk : part->BodyPartChunks) {
            ASSERT_LT(i, saved.BodyChunks.size());
            EXPECT_EQ(saved.BodyChunks[i].CurrentBodyPart, part->CurrentBodyPart);
            EXPECT_EQ(saved.BodyChunks[i].BodyPartArea, chunk->BodyPartArea);
            ++i;
        }
    // Catches surplus entries at the end, which the loop above would not visit.
    EXPECT_EQ(i, saved.BodyChunks.size());
}

TEST(PlayerSerializerTest, ARebuiltDollIgnoresTheRunsEvents) {
    SerializerFixture f;
    Player& rebuilt = f.Rebuild(f.serializer->SerializePlayer(*f.player));
    f.gameManager->OnStartGame.Raise();
    // Longer than the one second the doll stands still after a start, so the fixture's doll is
    // Running by now and a rebuilt doll that listened to the event would be too.
    f.Run(1.5);
    EXPECT_EQ(f.player->RunState(), DollRunState::Running);
    EXPECT_EQ(rebuilt.RunState(), DollRunState::Waiting);
    EXPECT_FALSE(rebuilt.MovingEnabled);
}

// A bad entry must cost no more than itself. Entries naming a part or area the doll lacks are
// skipped, while an entry for a real chunk is still applied with its bad values replaced: skin
// falls back to Default, dirt to Clean, and the blend shape value is cut down to
// MAX_BLEND_SHAPE_VALUE.
TEST(PlayerSerializerTest, EntriesTheDollCannotShowAreSkippedAndTheRestApplied) {
    SerializerFixture f;
    DollData saved = f.serializer->SerializePlayer(*f.player);
    StoredBodyChunk unknown;
    unknown.CurrentBodyPart = static_cast<BodyParts>(77);
    StoredBodyChunk wrongArea;
    wrongArea.CurrentBodyPart = BodyParts::Head;
    wrongArea.BodyPartArea = BodyPartArea::Foot;
    // They go in front of the good entries, so a rebuild that stopped at the first bad one would
    // leave the rest unapplied.
    saved.BodyChunks.insert(saved.BodyChunks.begin(), {unknown, wrongArea});
    for (StoredBodyChunk& entry : saved.BodyChunks)
        if (entry.CurrentBodyPart == BodyParts::Pelvis) {
            entry.SkinTone = static_cast<SkinTone>(40);
            entry.DirtType = static_cast<DirtType>(-3);
            entry.BlendShapeValue = 1e9f;
        }
    Player& rebuilt = f.Rebuild(saved);
    EXPECT_EQ(rebuilt.GetHPofDoll(), 10);
    const BodyPartChunk& pelvis = *rebuilt.GetBodyPart(BodyParts::Pelvis)->GetChunk(BodyPartArea::Main);
    EXPECT_EQ(pelvis.SkinTone, SkinTone::Default);
    EXPECT_EQ(pelvis.DirtType, DirtType::Clean);
    EXPECT_FLOAT_EQ(pelvis.BlendShapeValue, PlayerSerializer::MAX_BLEND_SHAPE_VALUE);
}

TEST(PlayerSerializerTest, WithoutTheTemplateNothingIsBuilt) {
    SerializerFixture f;
    f.serializer->PlayerPrefab = "NoSuchDoll";
    EXPECT_EQ(f.serializer->Deserialize(f.serializer->SerializePlayer(*f.player)), nullptr);
}

// --- the life gauge

struct GaugeCase {
    const char* name;
    bool activate;  // ActivateHpUI rather than UpdateHp
    int hp;
    bool heart;
    const char* count;
    float fill;
};

class DollGaugeTest : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(DollGaugeTest, ShowsTheHeartAndNumberOrTheSkull) {
    SerializerFixture f;
    UIDollHP& gauge = *f.player->UIDollHP;
    EXPECT_FALSE(gauge.GetGameObject().ActiveSelf());  // hidden from the doll's start-up
    // Both kinds of case start from a full gauge turned to 90 degrees. The final angle then tells
    // the calls apart: ActivateHpUI turns it to 45, UpdateHp must leave it at 90.
    f.player->ActivateHpUI(10, 90.0f);
    if (GetParam().activate)
        f.player->ActivateHpUI(GetParam().hp, 45.0f);
    else
        f.player->UpdateHp(GetParam().hp);
    EXPECT_TRUE(gauge.GetGameObject().ActiveSelf());
    EXPECT_EQ(gauge.HearthIcon->GetGameObject().ActiveSelf(), GetParam().heart);
    EXPECT_EQ(gauge.SkullIcon->GetGameObject().ActiveSelf(), !GetParam().heart);
    EXPECT_EQ(gauge.HPCount->GetText(), GetParam().count);
    EXPECT_FLOAT_EQ(gauge.HPImage->FillAmount, GetParam().fill);
    EXPECT_FLOAT_EQ(gauge.GetTransform().LocalEulerAngles().y, GetParam().activate ? 45.0f : 90.0f);
}

INSTANTIATE_TEST_SUITE_P(Values, DollGaugeTest,
                         ::testing::Values(GaugeCase{"Zero", false, 0, false, "", 0.0f},
                                           GaugeCase{"Six", false, 6, true, "6", 0.6f},
                                           GaugeCase{"Full", false, 10, true, "10", 1.0f},
                                           GaugeCase{"ActivatedAtZero", true, 0, true, "0", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DollGaugePlacementTest, TheGaugeCanvasFollowsTheDollAndGoesWithIt) {
    SerializerFixture f;
    UIDollHP& gauge = *f.player->UIDollHP;
    platform::GameObject* canvas = gauge.GaugeCanvas;
    ASSERT_NE(canvas, nullptr);
    // Taken while the canvas is alive, so that the end of the test can ask whether it is gone
    // without touching the raw pointer.
    const platform::WeakLife canvasLife = canvas->Watch();
    platform::GameObject& camera = f.engine.MainScene().CreateObject("Main Camera");
    // The tag is what lets Camera::Main find this camera, both here and for code that asks for the
    // main camera.
    camera.SetTag(platform::Camera::MAIN_CAMERA_TAG);
    camera.AddComponent<platform::Camera>();
    camera.GetTransform().SetPosition({0, 3, -6});
    camera.GetTransform().LookAt({0, 2, 0});
    f.engine.StepFrames(1);
    EXPECT_FALSE(canvas->ActiveSelf());  // hidden until the doll is placed
    f.player->ActivateHpUI(6, 0.0f);
    f.engine.StepFrames(1);
    EXPECT_TRUE(canvas->ActiveSelf());
    // The anchors are compared with the gauge's world position projected into the viewport, so the
    // flat canvas must sit where the camera sees the doll's gauge.
    const platform::Vector3 viewport =
        platform::Camera::Main(f.engine)->WorldToViewportPoint(gauge.GetTransform().Position());
    EXPECT_NEAR(gauge.Gauge->AnchorMin.x, viewport.x, 1e-4f);
    EXPECT_NEAR(gauge.Gauge->AnchorMin.y, viewport.y, 1e-4f);
    f.engine.MainScene().Destroy(*f.doll);
    // Gives the destruction of the doll, and of the canvas that has to follow her, frames to
    // finish before the watch is read.
    f.engine.StepFrames(2);
    EXPECT_TRUE(canvasLife.expired());
}

}  // namespace
