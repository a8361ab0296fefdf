#pragma once
// The water lane of a selection pool: the doll wades through it; it only marks itself fired.
#include "track/SelectorPart.h"

class WaterPool : public SelectorPart {
public:
    WaterPool() { SelectorType = ::SelectorType::WaterPool; }
};
