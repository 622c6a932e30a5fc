// Umbrella header of engine/nodes: lists its public headers.
#ifndef ONETAP_ENGINE_NODES_H
#define ONETAP_ENGINE_NODES_H

#endif
