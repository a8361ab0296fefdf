#pragma once
// The Stage area of the club; it adds nothing to AreaBase.
#include "club/AreaBase.h"

class StageArea : public AreaBase {};
