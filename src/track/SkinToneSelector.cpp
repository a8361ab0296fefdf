/*
 * Builds a row of doors from parallel lists and answers for the row as a whole. Initialize runs
 * the base set-up first, because CreateDoors needs the game manager to initialise each copy. The
 * doors made are kept in SkinToneDoors, which ChildTriggered walks to switch the row off and Fired
 * walks to report a hit.
 */
#include "track/SkinToneSelector.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "track/GateRowTools.h"
#include "track/SkinToneDoor.h"

namespace {

// The colour as the pane's 8-bit channels, alpha 150 of 255.
platform::Color FilterColor(const platform::Color& tone) {
    // Clamps to 0..1 and then snaps to the nearest 1/255 step: 0.5 gives 127.5, rounded to 128, so
    // about 0.502; 1.2 gives 1.
    auto channel = [](float value) {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return std::round(clamped * 255.0f) / 255.0f;
    };
    return {channel(tone.r), channel(tone.g), channel(tone.b),
            static_cast<float>(SkinToneSelector::FILTER_ALPHA) / 255.0f};
}

}  // namespace

void SkinToneSelector::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    CreateDoors();
}

void SkinToneSelector::CreateDoors() {
    const std::string name = GateRowTools::TemplateName(*this, &LevelManager::SkinToneDoor, "SkinToneDoor");
    const LevelManager* levels = GateRowTools::Levels(*this);
    // The shorter list sets the number of doors: four anchors with three tones make three doors.
    for (std::size_t i = 0; i < DoorAnchors.size() && i < SkinTones.size(); ++i) {
        SkinToneDoor* door = GateRowTools::CopyDoor<SkinToneDoor>(*this, name, *DoorAnchors[i]);
        // A failed copy is skipped, so an index in SkinToneDoors need not match its anchor's.
        if (!door) continue;
        door->Initialize(*GetGameManager());
        door->SetParentAndProperties(SkinTones[i], this);
        SkinToneDoors.push_back(door);
        // A missing pane or level manager costs only the tint; the door still works.
        if (i < FilterRenderers.size() && FilterRenderers[i] && levels)
            FilterRenderers[i]->GetMaterial().SetColor(platform::Material::BASE_COLOR,
                                                       FilterColor(levels->GetSkinToneColor(SkinTones[i])));
        // The width follows from the number of anchors, not from the doors made so far, so the
        // whole row gets one width.
        door->SetDoorWidth(GateRowTools::RowDoorWidth(DoorAnchors.size()));
    }
}

void SkinToneSelector::ChildTriggered(SkinToneDoor& /*door*/) {
    // The door that was entered is switched off along with its neighbours.
    for (SkinToneDoor* each : SkinToneDoors) each->Deactivate();
}

bool SkinToneSelector::Fired() const {
    for (const SkinToneDoor* door : SkinToneDoors)
        if (door->Fired()) return true;
    return false;
}
