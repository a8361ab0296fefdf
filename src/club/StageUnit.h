#pragma once
// A unit of the Stage area: its customers take the Stage pose.
#include "club/UnitBase.h"

class StageUnit : public UnitBase {
public:
    void CallCustomer() override { CallCustomers(AreaTypes::Stage); }
};
