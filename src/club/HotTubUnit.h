#pragma once
// A unit of the HotTub area: its customers take the HotTub pose.
#include "club/UnitBase.h"

class HotTubUnit : public UnitBase {
public:
    void CallCustomer() override { CallCustomers(AreaTypes::HotTub); }
};
