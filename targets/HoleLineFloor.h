#pragma once
// Marks the floor strip of a line target in the scene; it has no behaviour of its own.
#include "engine/Component.h"

class HoleLineFloor : public Component {};
