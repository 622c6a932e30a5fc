// Umbrella header of engine/actions: lists its public headers.
#ifndef ONETAP_ENGINE_ACTIONS_H
#define ONETAP_ENGINE_ACTIONS_H

#endif
