#pragma once
// The plain-road lane of a selection pool: the doll simply runs over it.
#include "track/SelectorPart.h"

class SelectorRoad : public SelectorPart {
public:
    SelectorRoad() { SelectorType = ::SelectorType::Road; }

protected:
    bool ReactsToTouch() const override { return false; }
};
