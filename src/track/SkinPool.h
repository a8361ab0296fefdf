#pragma once
// A pool of dye: the first body part in it gives the doll its skin tone at once.
#include "track/SelectorPart.h"

class SkinPool : public SelectorPart {
public:
    ::SkinTone SkinTone = ::SkinTone::Light;

protected:
    void OnFirstTouch() override { ChangeSkinTextureTo(SkinTone); }
};
