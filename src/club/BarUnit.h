#pragma once
// A unit of the Bar area: its customers take the Bar pose.
#include "club/UnitBase.h"

class BarUnit : public UnitBase {
public:
    void CallCustomer() override { CallCustomers(AreaTypes::Bar); }
};
