#include "base/CCWorkerThread.h"

#include <SDL.h>

NS_CC_BEGIN

void ccWorkerThreadEnding() {
    // SDL keeps a thread's error text in thread-local storage that nothing frees for threads it did
    // not start.
    SDL_TLSCleanup();
}

NS_CC_END
