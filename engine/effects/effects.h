// Umbrella header of engine/effects: lists its public headers.
#ifndef ONETAP_ENGINE_EFFECTS_H
#define ONETAP_ENGINE_EFFECTS_H

#endif
