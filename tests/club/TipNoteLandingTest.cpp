// Where the tip box's notes land: always on the floor when the box stands by the floor's edge or in
// its corner (a note thrown off the club could never be picked up), and as drawn, 0.5 to 3 m round
// the box, when there is no floor round it at all.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "club/ClubFixture.h"
#include "club/CollectibleTipBoxMoney.h"
#include "club/TipBox.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float FLOOR_HALF = 3.0f;  // the floor: 6 x 6, its top at height 0

struct LandingCase {
    const char* name;
    platform::Vector3 box;
    bool floor;
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }
};

class TipNoteLandingTest : public ::testing::TestWithParam<LandingCase> {
protected:
    TipNoteLandingTest() {
        if (GetParam().floor) {
            platform::GameObject& floor = club.Child("Floor");
            floor.GetTransform().SetPosition({0, -0.2f, 0});
            floor.AddComponent<platform::BoxCollider>().SetSize({2 * FLOOR_HALF, 0.4f, 2 * FLOOR_HALF});
        }
        platform::GameObject& object = club.Child("TipBox");
        object.GetTransform().SetPosition(GetParam().box);
        box = &object.AddComponent<TipBox>();
        box->CurrentTipText = &club.Child("Label", &object.GetTransform()).AddComponent<platform::Text>();
        for (int i = 0; i < 10; ++i) {
            platform::GameObject& piece = club.Child("Tip", &object.GetTransform());
            piece.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
            box->CollectibleTipBoxMoneyList.push_back(&piece.AddComponent<CollectibleTipBoxMoney>());
            piece.SetActive(false);
        }
    }

    ClubFixture club;
    TipBox* box = nullptr;
};

TEST_P(TipNoteLandingTest, EveryNoteLandsWhereItCanBePickedUp) {
    club.Start();
    box->Initialize(*club.game.gameManager);
    int thrown = 0;
    // Ten claims of ten notes: a hundred throws in all directions.
    for (int claim = 0; claim < 10; ++claim) {
        club.game.gameManager->IdleEntered();
        box->EmptyTipBox();
        club.game.engine.StepFrames(40);  // 0.18 s of delays and 0.3 s in the air
        for (CollectibleTipBoxMoney* piece : box->CollectibleTipBoxMoneyList) {
            ASSERT_TRUE(piece->GetGameObject().ActiveSelf());
            const platform::Vector3 at = piece->GetTransform().Position();
            const platform::Vector3 fromBox = at - GetParam().box;
            const float reach = std::hypot(fromBox.x, fromBox.z);
            EXPECT_GE(reach, CollectibleTipBoxMoney::MIN_RADIUS - 1e-3f);
            EXPECT_LE(reach, CollectibleTipBoxMoney::MAX_RADIUS + 1e-3f);
            EXPECT_NEAR(at.y, GetParam().box.y, 1e-3f);
            if (GetParam().floor) {
                EXPECT_LE(std::fabs(at.x), FLOOR_HALF) << "off the floor at x " << at.x;
                EXPECT_LE(std::fabs(at.z), FLOOR_HALF) << "off the floor at z " << at.z;
            }
            ++thrown;
        }
    }
    EXPECT_EQ(thrown, 100);
}

INSTANTIATE_TEST_SUITE_P(Places, TipNoteLandingTest,
                         ::testing::Values(LandingCase{"InTheCorner", {2.8f, 0, 2.8f}, true},
                                           LandingCase{"ByTheEdge", {0, 0, -2.8f}, true},
                                           LandingCase{"NoFloorRound", {0, 0, 0}, false}),
                         [](const ::testing::TestParamInfo<LandingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
