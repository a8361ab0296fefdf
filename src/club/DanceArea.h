#pragma once
// The Dance area of the club; it adds nothing to AreaBase.
#include "club/AreaBase.h"

class DanceArea : public AreaBase {};
