#pragma once
// The panel shown while the game loads; it has no behaviour of its own.
#include "ui/UIPanel.h"

class LoadingPanel : public UIPanel {};
