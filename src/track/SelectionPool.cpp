/*
 * Builds the two lanes of a fork and reports when either has been touched. Each lane's type is
 * turned into a template name by TemplateFor, and CreatePart copies that template under the anchor
 * and initialises it. A step that fails yields null, which CreatePart and Fired both accept, so
 * one lane can be missing while the other works.
 */
#include "track/SelectionPool.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"
#include "track/SelectorPart.h"

void SelectionPool::Initialize(::GameManager& gameManager) {
    Pools::Initialize(gameManager);
    CreateParts();
}

const std::string* SelectionPool::TemplateFor(SelectorType type) const {
    // The enum value is the list index: with two templates, a type of value 2 fails the check
    // below and is logged.
    const auto index = static_cast<std::size_t>(type);
    if (index >= SelectorParts.size()) {
        platform::DebugLog::Log("SelectionPool " + GetGameObject().Name() + ": no lane template for " +
                                std::string(platform::EnumName(type)) + "; that lane stays empty");
        return nullptr;
    }
    return &SelectorParts[index];
}

void SelectionPool::CreateParts() {
    // Both templates are looked up before either lane is made.
    const std::string* right = TemplateFor(RightSelectorType);
    // Both pointers lead into SelectorParts, so that list must not change until the two lanes are
    // made.
    const std::string* left = TemplateFor(LeftSelectorType);
    RightSelector = CreatePart(right, RightAnchor);
    LeftSelector = CreatePart(left, LeftAnchor);
}

SelectorPart* SelectionPool::CreatePart(const std::string* templateName, platform::Transform* anchor) {
    if (!templateName || !anchor) return nullptr;
    platform::GameObject* lane = GetScene().Instantiate(*templateName, anchor);
    if (!lane) {
        platform::DebugLog::Log("SelectionPool " + GetGameObject().Name() + ": lane template \"" +
                                *templateName + "\" is not registered; that lane stays empty");
        return nullptr;
    }
    lane->GetTransform().SetLocalPosition(platform::Vector3::Zero());
    lane->GetTransform().SetLocalEulerAngles(platform::Vector3::Zero());
    SelectorPart* part = lane->GetComponent<SelectorPart>();
    // A copy without a SelectorPart stays in the scene, but null is returned and Fired ignores
    // that lane.
    if (part && GetGameManager()) part->Initialize(*GetGameManager());
    return part;
}

bool SelectionPool::Fired() const {
    return (RightSelector && RightSelector->Fired()) || (LeftSelector && LeftSelector->Fired());
}
