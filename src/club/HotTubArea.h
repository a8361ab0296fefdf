#pragma once
// The HotTub area of the club; it adds nothing to AreaBase.
#include "club/AreaBase.h"

class HotTubArea : public AreaBase {};
