// She plays her instruments as players do: the saxophone's mouthpiece at her lips, the strumming
// hand over the guitar's strings and the other hand on its neck, the microphone in her fist with its
// grille at her lips. The real doll performs the skill (or her club pose) through her own call, and
// the places come from the real meshes: the lips from her face, the strings, the neck, the
// mouthpiece and the grille from the props, the hands from their chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "DollFixture.h"
#include "doll/DollPoser.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using platform::Vector3;

const platform::Mesh& MeshOf(const platform::GameObject& object) {
    if (auto* skinned = object.GetComponent<platform::SkinnedMeshRenderer>()) return *skinned->SharedMesh();
    return *object.GetComponent<platform::MeshRenderer>()->GetMesh();
}

// The middle of the vertices a sub-mesh uses, in world space.
Vector3 SubMeshMiddle(const platform::GameObject& object, int subMesh) {
    const platform::Mesh& mesh = MeshOf(object);
    Vector3 sum{};
    const auto& indices = mesh.Triangles(subMesh);
    for (std::uint32_t i : indices) sum = sum + mesh.Positions()[i];
    return object.GetTransform().TransformPoint(
        sum * (1.0f / static_cast<float>(std::max<std::size_t>(1, indices.size()))));
}

// The vertex of a mesh highest along its own y axis (the saxophone's mouthpiece), in world space.
Vector3 TopOf(const platform::GameObject& object) {
    const auto& positions = MeshOf(object).Positions();
    const auto top = std::max_element(positions.begin(), positions.end(),
                                      [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
    return object.GetTransform().TransformPoint(*top);
}

// The nearest point of a sub-mesh's vertices to `to`, in world space.
Vector3 NearestOf(const platform::GameObject& object, int subMesh, const Vector3& to) {
    const platform::Mesh& mesh = MeshOf(object);
    Vector3 best{};
    float bestDistance = 1e9f;
    for (std::uint32_t i : mesh.Triangles(subMesh)) {
        const Vector3 p = object.GetTransform().TransformPoint(mesh.Positions()[i]);
        if (const float d = (p - to).Magnitude(); d < bestDistance) bestDistance = d, best = p;
    }
    return best;
}

class DollInstrumentTest : public ::testing::Test {
protected:
    const platform::GameObject& Hand(BodyParts arm) const {
        return f.Part(arm).GetChunk(BodyPartArea::Hand)->GetGameObject();
    }
    Vector3 Lips() const {
        const platform::Transform& face =
            f.Part(BodyParts::Head).GetChunk(BodyPartArea::Face)->GetTransform();
        return SubMeshMiddle(face.Find("FaceFeatures")->GetGameObject(), LIPS_SUB_MESH);
    }

    // She performs the skill; over a second of it, well after it began, the farthest each hold
    // came from where it belongs.
    struct Hold {
        const char* What;
        std::function<float()> Distance;
        float Reach;  // metres
    };
    void ExpectHolds(PlayerSkills skill, const std::vector<Hold>& holds) {
        ExpectHolds([&] { f.player->SetSkill(skill); }, holds);
    }
    void ExpectHolds(const std::function<void()>& perform, const std::vector<Hold>& holds) {
        perform();
        f.Run(1.5);
        std::vector<float> farthest(holds.size(), 0.0f);
        for (int frame = 0; frame < 60; ++frame) {
            f.engine.Step();
            for (std::size_t i = 0; i < holds.size(); ++i)
                farthest[i] = std::max(farthest[i], holds[i].Distance());
        }
        for (std::size_t i = 0; i < holds.size(); ++i)
            EXPECT_LE(farthest[i], holds[i].Reach) << holds[i].What;
    }

    static constexpr int LIPS_SUB_MESH = 2;  // the face features: eyes, highlights, lips, ...
    static constexpr int NECK_SUB_MESH = 1;  // the guitar: body, neck, strings
    static constexpr int STRINGS_SUB_MESH = 2;
    static constexpr int HANDLE_SUB_MESH = 0;  // the microphone: handle, grille, ring
    static constexpr int GRILLE_SUB_MESH = 1;
    DollFixture f;
};

TEST_F(DollInstrumentTest, TheSaxophonesMouthpieceIsAtHerLips) {
    const platform::GameObject& sax = *f.player->Saxophone;
    ExpectHolds(PlayerSkills::Saxophone,
                {{"mouthpiece to lips", [&] { return (TopOf(sax) - Lips()).Magnitude(); }, 0.04f}});
}

TEST_F(DollInstrumentTest, TheGuitarIsStrummedOverItsStringsAndHeldByItsNeck) {
    const platform::GameObject& guitar = *f.player->Guitar;
    auto handTo = [&](BodyParts arm, int subMesh) {
        return [&, arm, subMesh] {
            const Vector3 hand = SubMeshMiddle(Hand(arm), 0);
            return (NearestOf(guitar, subMesh, hand) - hand).Magnitude();
        };
    };
    ExpectHolds(PlayerSkills::Guitar,
                {{"strumming hand to the strings", handTo(BodyParts::RightArm, STRINGS_SUB_MESH), 0.07f},
                 {"fretting hand to the neck", handTo(BodyParts::LeftArm, NECK_SUB_MESH), 0.06f}});
}

TEST_F(DollInstrumentTest, TheMicrophoneIsInHerFistWithItsGrilleAtHerLips) {
    const platform::GameObject* mic = f.player->CurrentPlayerModel->GetComponent<DollPoser>()->Microphone();
    ASSERT_NE(mic, nullptr);
    auto fist = [&] { return SubMeshMiddle(Hand(BodyParts::RightArm), 0); };
    ExpectHolds([&] { f.player->SetDollAnim(DollAnim::Sing); },
                {{"grille to lips", [&] { return (SubMeshMiddle(*mic, GRILLE_SUB_MESH) - Lips()).Magnitude(); },
                  0.045f},
                 {"handle to the middle of her fist",
                  [&] { return (NearestOf(*mic, HANDLE_SUB_MESH, fist()) - fist()).Magnitude(); }, 0.02f}});
    EXPECT_TRUE(mic->ActiveInHierarchy());
}

// The microphone belongs to singing: hidden as she runs, shown when she sings, hidden again when
// she turns to another pose; a doll who has lost her right hand sings without it.
TEST_F(DollInstrumentTest, TheMicrophoneShowsOnlyWhileSheSings) {
    const platform::GameObject& mic = *f.player->CurrentPlayerModel->GetComponent<DollPoser>()->Microphone();
    f.Run(0.5);
    EXPECT_FALSE(mic.ActiveInHierarchy()) << "standing";
    f.player->SetDollAnim(DollAnim::Sing);
    f.Run(0.5);
    EXPECT_TRUE(mic.ActiveInHierarchy()) << "singing";
    f.player->SetDollAnim(DollAnim::HipHopDance);
    f.Run(0.5);
    EXPECT_FALSE(mic.ActiveInHierarchy()) << "dancing";
    f.player->DestroyBodyPart(BodyParts::RightArm, BodyPartArea::Hand);
    f.player->SetDollAnim(DollAnim::Sing);
    f.Run(0.5);
    EXPECT_FALSE(mic.ActiveInHierarchy()) << "singing with no right hand";
}

}  // namespace
