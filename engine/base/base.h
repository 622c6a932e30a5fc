// Umbrella header of engine/base: lists its public headers.
#ifndef ONETAP_ENGINE_BASE_H
#define ONETAP_ENGINE_BASE_H

#endif
