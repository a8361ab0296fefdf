/*
 * Checks how a component built on CustomBehaviour is tied to the game manager and how it finds its
 * neighbours. A listener subscribes in Initialize, and its destruction calls UnsubscribeEvents as
 * long as the game manager still exists. It sits on an object apart from the game manager's, so a
 * test can destroy either one first. The remaining tests add components one by one and check that
 * look-ups keep a hit while it lives but do not keep a miss.
 */
#include <gtest/gtest.h>

#include "core/CustomBehaviour.h"
#include "core/GameFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/render/MeshRenderer.h"
#include "ui/CustomButton.h"

namespace {

// Subscribes to OnStartGame and counts how often it ran and whether it unsubscribed.
class Listener : public CustomBehaviour {
public:
    int Heard = 0;
    // Points to a counter in the test fixture, because the count is read after the listener is
    // gone. It must be set before the listener is destroyed, as it is used without a null check.
    int* Unsubscribed = nullptr;

    void Initialize(::GameManager& gameManager) override {
        CustomBehaviour::Initialize(gameManager);
        gameManager.OnStartGame.Subscribe(this, &Listener::OnStartGame);
    }

protected:
    // Has to mirror Initialize: a subscription left behind would make the event call a destroyed
    // object.
    void UnsubscribeEvents(::GameManager& gameManager) override {
        ++*Unsubscribed;
        gameManager.OnStartGame.Unsubscribe(this, &Listener::OnStartGame);
    }

private:
    void OnStartGame() { ++Heard; }
};

class CustomBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        listenerObject = &game.engine.MainScene().CreateObject("listener");
        listener = &listenerObject->AddComponent<Listener>();
        listener->Unsubscribed = &unsubscribed;
        // Called by hand, because the listener is created after the start-up and is not one of the
        // game manager's own references.
        listener->Initialize(*game.gameManager);
    }
    GameFixture game;
    platform::GameObject* listenerObject = nullptr;
    Listener* listener = nullptr;
    int unsubscribed = 0;
};

TEST_F(CustomBehaviourTest, UnsubscribesWhenDestroyedWhileTheGameManagerLives) {
    game.gameManager->StartGame();
    game.engine.MainScene().DestroyImmediate(*listenerObject);
    // With the listener destroyed, this raise would run into a dead object if the subscription
    // were still there.
    game.gameManager->StartGame();
    EXPECT_EQ(unsubscribed, 1);
    EXPECT_EQ(game.gameManager->OnStartGame.Count(), 0u);
}

TEST_F(CustomBehaviourTest, SkipsUnsubscribingOnceTheGameManagerHasGone) {
    // Takes the game manager down with its object, so game.gameManager must not be used from here
    // on. The listener is expected to report null and not the old address.
    game.engine.MainScene().DestroyImmediate(*game.root);
    EXPECT_EQ(listener->GetGameManager(), nullptr);
    game.engine.MainScene().DestroyImmediate(*listenerObject);
    EXPECT_EQ(unsubscribed, 0);
}

TEST_F(CustomBehaviourTest, CachedLookUpFindsAReplacementOfADestroyedComponent) {
    EXPECT_EQ(listener->GetMeshRenderer(), nullptr);
    auto& first = listenerObject->AddComponent<platform::MeshRenderer>();
    EXPECT_EQ(listener->GetMeshRenderer(), &first) << "a miss is not cached";
    // Unlike DestroyImmediate, Destroy is followed by a frame here, so that the removal has taken
    // effect before the replacement is added.
    game.engine.MainScene().Destroy(first);
    game.engine.StepFrames(1);
    auto& second = listenerObject->AddComponent<platform::MeshRenderer>();
    // The address of the first renderer was cached, so the look-up has to notice that it died and
    // search again.
    EXPECT_EQ(listener->GetMeshRenderer(), &second);
}

TEST_F(CustomBehaviourTest, CustomButtonLookUpFindsTheGamesButtonOnTheObject) {
    EXPECT_EQ(listener->GetCustomButton(), nullptr);
    auto& button = listenerObject->AddComponent<CustomButton>();
    EXPECT_EQ(listener->GetCustomButton(), &button) << "a miss is not cached";
}

TEST_F(CustomBehaviourTest, AnimatorLookUpsSearchTheirOwnScope) {
    auto& model = game.engine.MainScene().CreateObject("model");
    model.GetTransform().SetParent(&listenerObject->GetTransform());
    auto& childAnimator = model.AddComponent<platform::Animator>();
    EXPECT_EQ(listener->GetAnimator(), nullptr) << "the object's own look-up skips its children";
    EXPECT_EQ(listener->GetAnimatorInChildren(), &childAnimator);
    // Added after the child's animator was found: the object's own look-up must pick this one up,
    // while the search in children keeps its earlier result.
    auto& ownAnimator = listenerObject->AddComponent<platform::Animator>();
    EXPECT_EQ(listener->GetAnimator(), &ownAnimator);
    EXPECT_EQ(listener->GetAnimatorInChildren(), &childAnimator) << "cached while it lives";
    EXPECT_EQ(listener->GetLegacyAnimation(), nullptr);
    auto& player = listenerObject->AddComponent<platform::LegacyAnimation>();
    EXPECT_EQ(listener->GetLegacyAnimation(), &player);
}

}  // namespace
