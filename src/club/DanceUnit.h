#pragma once
// A unit of the Dance area: its customers take the Dance pose.
#include "club/UnitBase.h"

class DanceUnit : public UnitBase {
public:
    void CallCustomer() override { CallCustomers(AreaTypes::Dance); }
};
