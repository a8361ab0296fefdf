#pragma once
// Base of the pools of the track that SelectionPools initialises: the lane forks (SelectionPool)
// and the full-width water pools (WaterFullPool).
#include "core/CustomBehaviour.h"

class Pools : public CustomBehaviour {
public:
    // Washes the doll (the full water pool's bubble bath); nothing for the others.
    virtual void Clean() {}
    // Something of the pool has reacted to the doll.
    virtual bool Fired() const = 0;
};
