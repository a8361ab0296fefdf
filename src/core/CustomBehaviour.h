#pragma once
// Base of every game component: the reference to the game manager and cached look-ups of the
// facilities on the component's own object.
//
// Set-up: the owner calls Initialize(gameManager); nothing relies on the engine's own start order.
// Overrides call CustomBehaviour::Initialize first, then their own set-up, then subscribe to the game
// manager's events. Those subscriptions are removed in UnsubscribeEvents, which the base OnDestroy
// calls only while the game manager is still alive: a component destroyed after the game manager has
// gone (a scene being unloaded) skips it, since the events went with the manager.
// Overrides of OnDestroy must call CustomBehaviour::OnDestroy.
//
// Cached accessors: each returns the cached component if it is still alive, otherwise looks it up once
// more and keeps the result (see CachedComponent). nullptr when there is none.
// The object's placement is GetTransform() of platform::Component (no search is needed for it). Labels
// are platform::Text whether or not they use rich-text tags, so GetText serves both kinds.
#include "core/CachedComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

class CustomButton;
class GameManager;

namespace platform {
class Animator;
class AudioSource;
class BoxCollider;
class Camera;
class CanvasGroup;
class Collider;
class Image;
class LegacyAnimation;
class MeshRenderer;
class RectTransform;
class Rigidbody;
class SkinnedMeshRenderer;
class Text;
}  // namespace platform

class CustomBehaviour : public platform::Component {
public:
    // Stores the game manager; overrides call this first.
    virtual void Initialize(::GameManager& gameManager);

    // The game manager given to Initialize (or SetGameManager); nullptr before that and once the game
    // manager has been destroyed.
    ::GameManager* GetGameManager() const;
    void SetGameManager(::GameManager* gameManager);

    // --- cached look-ups
    platform::Camera* GetMainCamera();  // the scene's main camera, looked up globally
    platform::Rigidbody* GetRigidbody();
    platform::BoxCollider* GetBoxCollider();  // this object only
    platform::Collider* GetCollider();        // this object or its children
    platform::MeshRenderer* GetMeshRenderer();
    platform::MeshRenderer* GetMeshRendererInChildren();
    platform::SkinnedMeshRenderer* GetSkinnedMeshRenderer();
    platform::SkinnedMeshRenderer* GetSkinnedMeshRendererInChildren();
    platform::AudioSource* GetAudioSource();
    platform::Animator* GetAnimator();
    platform::Animator* GetAnimatorInChildren();  // this object or its children
    platform::LegacyAnimation* GetLegacyAnimation();
    platform::RectTransform* GetRectTransform();
    platform::CanvasGroup* GetCanvasGroup();
    ::CustomButton* GetCustomButton();
    platform::Text* GetText();
    platform::Text* GetTextInChildren();
    platform::Image* GetImage();
    platform::Image* GetImageInChildren();

    void OnDestroy() override;

protected:
    // Removes the subscriptions made in Initialize. Called from OnDestroy, only while the game manager
    // is alive. The default does nothing.
    virtual void UnsubscribeEvents(::GameManager& /*gameManager*/) {}

private:
    ::GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;

    CachedComponent<platform::Camera> mMainCamera;
    CachedComponent<platform::Rigidbody> mRigidbody;
    CachedComponent<platform::BoxCollider> mBoxCollider;
    CachedComponent<platform::Collider> mCollider;
    CachedComponent<platform::MeshRenderer> mMeshRenderer;
    CachedComponent<platform::MeshRenderer> mMeshRendererInChildren;
    CachedComponent<platform::SkinnedMeshRenderer> mSkinnedMeshRenderer;
    CachedComponent<platform::SkinnedMeshRenderer> mSkinnedMeshRendererInChildren;
    CachedComponent<platform::AudioSource> mAudioSource;
    CachedComponent<platform::Animator> mAnimator;
    CachedComponent<platform::Animator> mAnimatorInChildren;
    CachedComponent<platform::LegacyAnimation> mLegacyAnimation;
    CachedComponent<platform::RectTransform> mRectTransform;
    CachedComponent<platform::CanvasGroup> mCanvasGroup;
    CachedComponent<::CustomButton> mCustomButton;
    CachedComponent<platform::Text> mText;
    CachedComponent<platform::Text> mTextInChildren;
    CachedComponent<platform::Image> mImage;
    CachedComponent<platform::Image> mImageInChildren;
};
