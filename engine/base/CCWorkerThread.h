// What a worker thread of the program's own owes the engine before it ends.
#ifndef ONETAP_ENGINE_BASE_CCWORKERTHREAD_H
#define ONETAP_ENGINE_BASE_CCWORKERTHREAD_H

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

/**
 * Frees what the media libraries keep for the calling thread (the error text a failed decode or save
 * leaves). A thread that decoded or saved images calls it as its last step; nothing of the engine may
 * run on that thread afterwards.
 */
void ccWorkerThreadEnding();

NS_CC_END

#endif
