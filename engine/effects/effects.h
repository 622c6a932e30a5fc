// Umbrella header of engine/effects: lists its public headers.
#ifndef ONETAP_ENGINE_EFFECTS_H
#define ONETAP_ENGINE_EFFECTS_H

#include "effects/CCDrawNode.h"
#include "effects/CCMotionStreak.h"
#include "effects/CCParticleSystem.h"
#include "effects/CCParticleSystemQuad.h"

#endif
