/*
 * Toggles the garment's object; ActivatedDressChunk is kept by the chunk.
 */
#include "doll/ClothPart.h"

#include "platform/scene/GameObject.h"

void ClothPart::Activate() {
    GetGameObject().SetActive(true);
}

void ClothPart::Deactivate() {
    GetGameObject().SetActive(false);
}
