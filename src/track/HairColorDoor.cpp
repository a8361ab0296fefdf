/*
 * Dresses a copied door in its row's colour and passes that colour to the doll on entry. A refused
 * contact returns before MarkFired, so the door stays armed for a later one.
 */
#include "track/HairColorDoor.h"

#include "doll/Player.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "track/GateRowTools.h"
#include "track/HairBrush.h"
#include "track/HairColorSelectorDoor.h"

void HairColorDoor::SetParentAndProperties(HairColorSelectorDoor* parent, ::HairColors hairColor) {
    Parent = parent;
    HairColor = hairColor;
    const auto index = static_cast<std::size_t>(hairColor);
    // A colour value beyond the brush list leaves the door without a brush, but it still works.
    SelectedBrush = index < HairBrushes.size() ? HairBrushes[index] : nullptr;
    if (SelectedBrush) SelectedBrush->GetGameObject().SetActive(true);
    const LevelManager* levels = GateRowTools::Levels(*this);
    if (!levels) return;
    const platform::Color color = levels->GetHairColor(hairColor);
    for (platform::ParticleSystem* splash : PaintSplash) splash->StartColor = color;
}

void HairColorDoor::OnDoorEntered(platform::Collider& other) {
    if (!IsHeadOrPelvis(other)) return;
    Player* doll = CurrentDoll();
    if (!doll || doll->HairSequenceActive) return;
    PlayLightHaptic();
    MarkFired();
    // The row goes first, switching off its doors and placing the doll, before the colour sequence
    // starts.
    if (Parent) Parent->ChildTriggered(*this);
    doll->StartHairColorChangingSequence(HairColor, Parent);
    if (!PaintSplash.empty() && PaintSplash[0]) PaintSplash[0]->Play();
}
