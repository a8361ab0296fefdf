#pragma once
// A sign that keeps facing the camera: every frame it turns to look at the point (-x of the main
// camera, its own height, -z of the main camera).
#include "core/CustomBehaviour.h"

class Billboard : public CustomBehaviour {
public:
    void Update() override;
};
