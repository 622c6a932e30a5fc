// Umbrella header of engine/nodes: lists its public headers.
#ifndef ONETAP_ENGINE_NODES_H
#define ONETAP_ENGINE_NODES_H

#include "nodes/CCProtocols.h"
#include "nodes/CCTransformStack.h"
#include "nodes/CCNode.h"
#include "nodes/CCScene.h"
#include "nodes/CCLayer.h"
#include "nodes/CCScheduler.h"
#include "nodes/CCDirector.h"

#endif
