/*
 * Implements the shared base behaviour: keeping the game manager reference, dropping event
 * subscriptions on destruction, and finding neighbouring components on demand. Each accessor hands
 * its own CachedComponent a small search function, which runs only when that cache holds no living
 * component. The component headers are included here because the cache calls Watch on the found
 * object, which needs the complete type, while the class header gets by with forward declarations.
 */
#include "core/CustomBehaviour.h"

#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

void CustomBehaviour::Initialize(::GameManager& gameManager) {
    SetGameManager(&gameManager);
}

::GameManager* CustomBehaviour::GetGameManager() const {
    // The raw pointer is handed out only after the lifetime check, so callers must test for
    // nullptr and should ask again rather than keep the result across frames.
    return mGameManagerLife.expired() ? nullptr : mGameManager;
}

void CustomBehaviour::SetGameManager(::GameManager* gameManager) {
    // Pointer and lifetime change together, so the check in GetGameManager concerns the manager
    // currently stored. Passing nullptr clears both.
    mGameManager = gameManager;
    mGameManagerLife = gameManager ? gameManager->Watch() : platform::WeakLife{};
}

void CustomBehaviour::OnDestroy() {
    // This runs in OnDestroy rather than in a destructor, where the virtual call would no longer
    // reach the derived class's UnsubscribeEvents.
    if (::GameManager* gameManager = GetGameManager()) UnsubscribeEvents(*gameManager);
}

platform::Camera* CustomBehaviour::GetMainCamera() {
    return mMainCamera.Get([this] { return platform::Camera::Main(GetEngine()); });
}

platform::Rigidbody* CustomBehaviour::GetRigidbody() {
    return mRigidbody.Get([this] { return GetGameObject().GetComponent<platform::Rigidbody>(); });
}

platform::BoxCollider* CustomBehaviour::GetBoxCollider() {
    return mBoxCollider.Get([this] { return GetGameObject().GetComponent<platform::BoxCollider>(); });
}

platform::Collider* CustomBehaviour::GetCollider() {
    // On an object whose only collider sits on a child, this finds it while GetBoxCollider returns
    // nullptr.
    return mCollider.Get([this] { return GetGameObject().GetComponentInChildren<platform::Collider>(); });
}

platform::MeshRenderer* CustomBehaviour::GetMeshRenderer() {
    // A miss is not remembered, so on an object without this component every call searches again.
    return mMeshRenderer.Get([this] { return GetGameObject().GetComponent<platform::MeshRenderer>(); });
}

platform::MeshRenderer* CustomBehaviour::GetMeshRendererInChildren() {
    // The separate cache matters: sharing mMeshRenderer would let whichever accessor ran first
    // decide the answer of both.
    return mMeshRendererInChildren.Get(
        [this] { return GetGameObject().GetComponentInChildren<platform::MeshRenderer>(); });
}

platform::SkinnedMeshRenderer* CustomBehaviour::GetSkinnedMeshRenderer() {
    return mSkinnedMeshRenderer.Get(
        [this] { return GetGameObject().GetComponent<platform::SkinnedMeshRenderer>(); });
}

platform::SkinnedMeshRenderer* CustomBehaviour::GetSkinnedMeshRendererInChildren() {
    return mSkinnedMeshRendererInChildren.Get(
        [this] { return GetGameObject().GetComponentInChildren<platform::SkinnedMeshRenderer>(); });
}

platform::AudioSource* CustomBehaviour::GetAudioSource() {
    return mAudioSource.Get([this] { return GetGameObject().GetComponent<platform::AudioSource>(); });
}

platform::Animator* CustomBehaviour::GetAnimator() {
    return mAnimator.Get([this] { return GetGameObject().GetComponent<platform::Animator>(); });
}

platform::Animator* CustomBehaviour::GetAnimatorInChildren() {
    return mAnimatorInChildren.Get(
        [this] { return GetGameObject().GetComponentInChildren<platform::Animator>(); });
}

platform::LegacyAnimation* CustomBehaviour::GetLegacyAnimation() {
    return mLegacyAnimation.Get([this] { return GetGameObject().GetComponent<platform::LegacyAnimation>(); });
}

platform::RectTransform* CustomBehaviour::GetRectTransform() {
    return mRectTransform.Get([this] { return GetGameObject().GetComponent<platform::RectTransform>(); });
}

platform::CanvasGroup* CustomBehaviour::GetCanvasGroup() {
    return mCanvasGroup.Get([this] { return GetGameObject().GetComponent<platform::CanvasGroup>(); });
}

::CustomButton* CustomBehaviour::GetCustomButton() {
    return mCustomButton.Get([this] { return GetGameObject().GetComponent<::CustomButton>(); });
}

platform::Text* CustomBehaviour::GetText() {
    return mText.Get([this] { return GetGameObject().GetComponent<platform::Text>(); });
}

platform::Text* CustomBehaviour::GetTextInChildren() {
    return mTextInChildren.Get([this] { return GetGameObject().GetComponentInChildren<platform::Text>(); });
}

platform::Image* CustomBehaviour::GetImage() {
    return mImage.Get([this] { return GetGameObject().GetComponent<platform::Image>(); });
}

platform::Image* CustomBehaviour::GetImageInChildren() {
    return mImageInChildren.Get([this] { return GetGameObject().GetComponentInChildren<platform::Image>(); });
}
