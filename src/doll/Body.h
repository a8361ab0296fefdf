#pragma once
// Marks the doll's root object as a doll body. No fields, no behaviour: other code finds dolls by it.
#include "platform/scene/Component.h"

class Body : public platform::Component {};
