/*
 * Moves the overdog from joystick input and keeps three things in step: the list of carried dolls,
 * their places on its body and their saved record. Initialize expects the record to be filled
 * already, since it rebuilds the live dolls from it. After that the live list leads: adding or
 * taking a doll changes the list first, then SaveDolls rebuilds the record from it and passes it
 * to the overdog manager. Trigger contacts are only passed on, to the unit touched or to the tip
 * box callbacks.
 */
#include "club/Overdog.h"

#include <cmath>

#include "club/DollBridge.h"
#include "club/OverdogManager.h"
#include "club/UnitBase.h"
#include "core/Animations.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/OverdogTriggers.h"
#include "core/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Joystick.h"
#include "platform/util/DebugLog.h"
#include "services/RemoteConfigManager.h"

using platform::GameObject;
using platform::Vector3;

void Overdog::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mCanMove = false;
    // Looked up before LoadDolls, while no loaded doll has yet been placed under the overdog.
    mChildAnimator = GetAnimatorInChildren();
    if (gameManager.RemoteConfigManager)
        mDefaultMoveSpeed = gameManager.RemoteConfigManager->GetOverdogMovingSpeed();
    // Without a remote config the header's default of 6 stays in force.
    mCurrentMoveSpeed = mDefaultMoveSpeed;
    // The start pose must be read before LoadDolls, which zeroes the overdog's local rotation for
    // each doll it places. ResetProperties returns to this pose.
    mInitialPosition = GetTransform().LocalPosition();
    mInitialRotation = GetTransform().LocalRotation();
    LoadDolls();
    if (IndicatorPoint) IndicatorPoint->Initialize(gameManager);
}

::OverdogManager* Overdog::Manager() const {
    const ::GameManager* gameManager = GetGameManager();
    return gameManager ? gameManager->OverdogManager : nullptr;
}

// --- walking ------------------------------------------------------------------------------------

platform::Vector2 Overdog::ReadJoystick() {
    if (JoystickInput) return JoystickInput();
    // The search repeats only while the link is empty; with no joystick in the scene the axes read
    // as zero and the overdog stands still.
    if (!mJoystick) mJoystick = GetEngine().FindObjectOfType<platform::Joystick>();
    return mJoystick ? mJoystick->Direction() : platform::Vector2{};
}

void Overdog::Update() {
    if (!mCanMove) return;
    const platform::Input& input = platform::Input::Get(GetEngine());
    // Press and release are tested one after the other, so a tap that falls within one frame
    // passes through Walk and ends in Idle.
    if (input.GetPointerDown() && State != OverdogStates::Walk) SetStateTo(OverdogStates::Walk);
    if (input.GetPointerUp() && State != OverdogStates::Idle) SetStateTo(OverdogStates::Idle);

    const platform::Vector2 axes = ReadJoystick();
    mMovementTarget = Vector3{axes.x, 0.0f, axes.y};
    const float deltaTime = GetEngine().GetTime().DeltaTime();
    // The time step multiplies the whole sum, so gravity acts as a steady velocity and does not
    // build up from frame to frame. At speed 6, axes (1, 0) and a step of 0.02 s, the sideways
    // part is 6 * 0.02 = 0.12.
    const Vector3 displacement =
        (platform::PhysicsWorld::For(GetScene()).Gravity() + mMovementTarget * mCurrentMoveSpeed) * deltaTime;
    if (auto* controller = GetGameObject().GetComponent<platform::CharacterController>()) {
        controller->Move(displacement);
    } else if (!mNoControllerLogged) {
        mNoControllerLogged = true;
        platform::DebugLog::Log("Overdog: no character controller on the overdog; it cannot walk");
    }

    // x comes first, so the angle is measured from the z axis: axes (1, 0) give 90 degrees, (0,
    // -1) give 180 and (-1, 0) give -90.
    mMovementAngle = std::atan2(axes.x, axes.y) * RADIANS_TO_DEGREES;
    // Straight ahead and no input both give 0: the heading is kept.
    if (mMovementAngle != 0.0f) GetTransform().SetEulerAngles({0.0f, mMovementAngle, 0.0f});
}

// Update returns early once movement is off and would miss the pointer's release, so the walk has
// to be ended here.
void Overdog::StopMovement() {
    mCanMove = false;
    if (State != OverdogStates::Idle) SetStateTo(OverdogStates::Idle);
}

void Overdog::ResetProperties() {
    GetTransform().SetLocalPosition(mInitialPosition);
    GetTransform().SetLocalRotation(mInitialRotation);
}

void Overdog::SetStateTo(OverdogStates state) {
    State = state;
    // Both triggers are cleared first, so one left over from a quick change of state cannot fire
    // after the new one.
    if (mChildAnimator) {
        mChildAnimator->ResetTrigger(OverdogTriggers::IDLE);
        mChildAnimator->ResetTrigger(OverdogTriggers::WALK);
    }
    const bool walking = state == OverdogStates::Walk;
    if (mChildAnimator) mChildAnimator->SetTrigger(walking ? OverdogTriggers::WALK : OverdogTriggers::IDLE);
    PlayOnDolls(walking ? Animations::CATWALK : Animations::PLAYER_IDLE);
}

void Overdog::PlayOnDolls(const std::string& trigger) {
    ::OverdogManager* manager = Manager();
    if (!manager) return;
    DollBridge& dolls = manager->Dolls();
    // Legs are checked for each doll on every change of state, so one without them gets the fly
    // animation whether the overdog walks or stands.
    for (GameObject* doll : Dolls)
        if (doll) dolls.SetAnimationTrigger(*doll, dolls.IsHaveLegs(*doll) ? trigger : Animations::FLY);
}

// --- carried dolls ------------------------------------------------------------------------------

void Overdog::PlaceOnAnchor(GameObject& doll, std::size_t index) {
    doll.GetTransform().SetParent(&GetTransform(), true);
    // An index without an anchor still leaves the doll parented to the overdog, just not moved to
    // a place.
    if (index < DollPositions.size() && DollPositions[index]) {
        const platform::Transform& anchor = *DollPositions[index];
        doll.GetTransform().SetPositionAndRotation(anchor.Position(), anchor.Rotation());
    }
}

void Overdog::AddDoll(GameObject& doll) {
    ::OverdogManager* manager = Manager();
    std::size_t place = 0;
    if (Dolls.size() < DollPositions.size()) {
        Dolls.push_back(&doll);
        place = Dolls.size() - 1;
    } else if (!Dolls.empty()) {
        // With every place taken the new doll replaces entry 0 and the list keeps its length: with
        // three places, A, B, C plus D becomes D, B, C. `place` is still 0, so D lands on the
        // freed anchor.
        if (Dolls.front()) GetScene().Destroy(*Dolls.front());
        Dolls.front() = &doll;
    } else {
        // No carry place at all: the overdog cannot take the doll.
        platform::DebugLog::Log("Overdog: no carry place; the doll is not taken on board");
        GetScene().Destroy(doll);
        return;
    }
    if (manager) {
        manager->Dolls().CloseSkillObjects(doll);
        manager->Dolls().DestroyAction(doll);
    }
    PlaceOnAnchor(doll, place);
    // Overrides the rotation just copied from the anchor: the doll keeps the anchor's position but
    // faces the way the overdog does.
    doll.GetTransform().SetLocalEulerAngles(Vector3::Zero());
    GetTransform().SetLocalEulerAngles(Vector3::Zero());
    SaveDolls();
    if (manager)
        for (GameObject* carried : Dolls)
            if (carried) manager->Dolls().SetAnimationTrigger(*carried, Animations::PLAYER_IDLE);
}

GameObject* Overdog::GetDoll() { return TakeLastDoll(true); }

GameObject* Overdog::HandOverDoll() { return TakeLastDoll(false); }

GameObject* Overdog::TakeLastDoll(bool flush) {
    // The doll leaves the list before the save, so the new record no longer names it. The object
    // itself is not destroyed and stays under the overdog until the caller moves it.
    if (Dolls.empty()) return nullptr;
    GameObject* doll = Dolls.back();
    Dolls.pop_back();
    SaveDolls(flush);
    return doll;
}

void Overdog::SaveDolls(bool flush) {
    ::OverdogManager* manager = Manager();
    // Rebuilt from scratch on each save, so record and list cannot drift apart; empty entries are
    // skipped.
    OverdogData.Dolls.clear();
    if (manager)
        for (GameObject* doll : Dolls)
            if (doll) OverdogData.Dolls.push_back(manager->Dolls().SerializePlayer(*doll));
    if (manager) flush ? manager->Save() : manager->WriteRecord();
}

void Overdog::LoadDolls() {
    ::OverdogManager* manager = Manager();
    if (!manager) return;
    // Must come before the loop, so that no doll is built without a place to stand on.
    KeepOnlyWhatFitsThePlaces(*manager);
    for (const DollData& data : OverdogData.Dolls) {
        GameObject* doll = manager->Dolls().Deserialize(data, GetScene());
        // A record that yields no doll is skipped, and the next one takes its place: if the second
        // of three fails, the third stands on anchor 1.
        if (!doll) continue;
        Dolls.push_back(doll);
        manager->Dolls().DestroyAction(*doll);
        PlaceOnAnchor(*doll, Dolls.size() - 1);
        GetTransform().SetLocalEulerAngles(Vector3::Zero());
    }
}

// More dolls than carry places cannot be on board. The stored text, every doll in it, is kept
// aside under the record's backup key before the record is cut to the places, so none is lost.
void Overdog::KeepOnlyWhatFitsThePlaces(::OverdogManager& manager) {
    const std::size_t places = DollPositions.size();
    if (OverdogData.Dolls.size() <= places) return;
    platform::PreferenceStore& store = GameServices::Of(GetEngine()).Preferences();
    const std::string listed = std::to_string(OverdogData.Dolls.size());
    // Has to precede the save below, which overwrites the text stored under the same key. With 5
    // dolls listed and 3 places, entries 0 to 2 stay in the record.
    store.KeepAside(::OverdogManager::SAVE_KEY, "lists " + listed + " dolls for " + std::to_string(places) +
                                                   " carry places");
    platform::DebugLog::Log("Overdog: the saved record lists " + listed + " dolls; the first " +
                            std::to_string(places) + " are carried, the whole list is kept aside");
    OverdogData.Dolls.resize(places);
    manager.Save();
}

// --- trigger volume -----------------------------------------------------------------------------

void Overdog::OnTriggerEnter(platform::Collider& other) {
    GameObject& object = other.GetGameObject();
    if (object.CompareTag(TAGS::UNIT)) {
        // The tagged collider may sit on a child object, so the unit is searched for up the
        // hierarchy.
        if (auto* unit = object.GetComponentInParent<UnitBase>()) unit->TriggerEnterWithOverdog(*this);
    } else if (object.CompareTag(TAGS::TIPBOX)) {
        if (OnTipBoxEntered) OnTipBoxEntered();
    }
}

void Overdog::OnTriggerExit(platform::Collider& other) {
    GameObject& object = other.GetGameObject();
    if (object.CompareTag(TAGS::UNIT)) {
        if (auto* unit = object.GetComponentInParent<UnitBase>()) unit->TriggerExitWithOverdog(*this);
    } else if (object.CompareTag(TAGS::TIPBOX)) {
        if (OnTipBoxExited) OnTipBoxExited();
    }
}
