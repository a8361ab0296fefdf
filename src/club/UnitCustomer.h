#pragma once
// A customer called to a unit. The customers and their pool come with the customers' own code; a
// unit only uses this interface. Main loop only.
#include "platform/math/Vector3.h"

class UnitCustomer {
public:
    virtual ~UnitCustomer() = default;
    // The unit's money was all picked up: the customer has paid and leaves.
    virtual void IsMoneyCollected() = 0;
    // Puts the customer at a world point at once (after the club was moved).
    virtual void PlaceAt(const platform::Vector3& worldPosition) = 0;
};
