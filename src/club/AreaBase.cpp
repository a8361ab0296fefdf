/*
 * Hands the area's price and type down to its units, skipping null ones; without a remote
 * configuration manager Price keeps the value it had.
 */
#include "club/AreaBase.h"

#include "club/UnitBase.h"
#include "core/GameManager.h"
#include "platform/util/EnumTraits.h"
#include "services/RemoteConfigManager.h"

void AreaBase::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (gameManager.RemoteConfigManager)
        Price = gameManager.RemoteConfigManager->GetIdleUnitPriceByType(Type);
    for (UnitBase* unit : UnitList) {
        if (!unit) continue;
        unit->TotalPrice = Price;
        // On entering Initialize a unit has its new TotalPrice but not yet the area's Type.
        unit->Initialize(gameManager);
        unit->Type = Type;
    }
}

std::string AreaBase::SaveKey() const {
    return std::string(platform::EnumName(Type));
}
