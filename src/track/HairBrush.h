#pragma once
// Marks a brush model on a hair-colour door; it has no behaviour of its own.
#include "core/CustomBehaviour.h"

class HairBrush : public CustomBehaviour {};
