#pragma once
// The Bar area of the club; it adds nothing to AreaBase.
#include "club/AreaBase.h"

class BarArea : public AreaBase {};
