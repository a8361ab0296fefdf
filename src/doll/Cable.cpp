/*
 * Both calls only toggle the object, so repeating one is harmless.
 */
#include "doll/Cable.h"

#include "platform/scene/GameObject.h"

void Cable::Activate() {
    GetGameObject().SetActive(true);
}

void Cable::Deactivate() {
    GetGameObject().SetActive(false);
}
