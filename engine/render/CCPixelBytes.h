// The byte buffer images and textures keep their pixels in. Growing it leaves the new bytes
// unwritten instead of zeroing them: a decode writes every byte straight after, and zeroing a
// large image first only costs a pass over memory the decode is about to fill.
#ifndef ONETAP_ENGINE_RENDER_CCPIXELBYTES_H
#define ONETAP_ENGINE_RENDER_CCPIXELBYTES_H

#include "base/CCPlatformMacros.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

NS_CC_BEGIN

/** std::allocator, except that an element made without a value is left default-initialised. */
template <typename T> class CCDefaultInitAllocator : public std::allocator<T> {
public:
    template <typename U> struct rebind { typedef CCDefaultInitAllocator<U> other; };
    using std::allocator<T>::allocator;

    template <typename U> void construct(U* place) { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

/** RGBA8888 pixels; resize() leaves new bytes unwritten, assign(n, value) still fills. */
typedef std::vector<unsigned char, CCDefaultInitAllocator<unsigned char>> ccPixelBytes;

NS_CC_END

#endif
