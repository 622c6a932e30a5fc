/*
 * Keeps one retained CCTexture2D per full path, so repeated requests for the same file or key
 * return the same object. addImage and addUIImage turn a name into a full path with
 * CCFileUtils::fullPathForFilename and look it up in m_textures. Only on a miss do they decode and
 * build a texture, and the map then holds that texture's initial reference. The remove functions
 * release that reference and erase the entry; removeUnusedTextures uses the retain count to tell
 * which textures nothing else holds. One shared instance is made on first request.
 */
#include "render/CCTextureCache.h"

#include "base/CCFileUtils.h"
#include "render/CCImage.h"
#include "render/CCTexture2D.h"

NS_CC_BEGIN

namespace {
// The shared instance: NULL before the first sharedTextureCache call and again after
// purgeSharedTextureCache.
CCTextureCache* s_sharedTextureCache = NULL;
}

CCTextureCache::CCTextureCache() {}

CCTextureCache::~CCTextureCache() {
    removeAllTextures();
}

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) {
        s_sharedTextureCache = new CCTextureCache();
    }
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    // Clears the pointer as well, so the next sharedTextureCache call makes a new, empty cache.
    CC_SAFE_RELEASE_NULL(s_sharedTextureCache);
}

CCTexture2D* CCTextureCache::addImage(const char* fileimage) {
    if (!fileimage || !*fileimage) {
        CCLOG("CCTextureCache: addImage without a file name");
        return NULL;
    }
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(fileimage);
    // The lookup is by full path, so a short file name and its full path reach the same entry.
    std::map<std::string, CCTexture2D*>::iterator found = m_textures.find(fullPath);
    if (found != m_textures.end()) {
        return found->second;
    }
    // A local image: initByTakingImage moves its pixels into the texture instead of copying them,
    // and the emptied image goes at the end of this scope.
    CCImage image;
    if (!image.initWithImageFileThreadSafe(fullPath.c_str())) {
        CCLOG("CCTextureCache: cannot load image \"%s\"", fileimage);
        return NULL;
    }
    CCTexture2D* texture = new CCTexture2D();
    if (!texture->initByTakingImage(&image)) {
        // On failure the texture's only reference is dropped, so nothing is cached and NULL goes
        // back.
        texture->release();
        return NULL;
    }
    m_textures[fullPath] = texture; // the cache keeps the reference of `new`
    return texture;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key) {
    if (!image) {
        CCLOG("CCTextureCache: addUIImage without an image");
        return NULL;
    }
    std::string fullPath;
    // With no key there is no lookup and no caching; each call then makes a new texture.
    if (key) {
        fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(key);
        std::map<std::string, CCTexture2D*>::iterator found = m_textures.find(fullPath);
        if (found != m_textures.end()) {
            return found->second;
        }
    }
    CCTexture2D* texture = new CCTexture2D();
    // The pixels are copied here, because the caller keeps the image.
    if (!texture->initWithImage(image)) {
        texture->release();
        return NULL;
    }
    if (key) {
        m_textures[fullPath] = texture;
    } else {
        // Without a key nothing else holds the texture, so it is autoreleased; a caller that keeps
        // it past the current autorelease pool must retain it.
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key) {
    if (!key) {
        return NULL;
    }
    std::map<std::string, CCTexture2D*>::iterator found =
        m_textures.find(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
    return found == m_textures.end() ? NULL : found->second;
}

std::string CCTextureCache::keyForTexture(CCTexture2D* texture) const {
    // A linear scan that returns the first key, in map order, whose value is this texture.
    for (const auto& entry : m_textures) {
        if (entry.second == texture)
            return entry.first;
    }
    return std::string();
}

void CCTextureCache::removeAllTextures() {
    std::map<std::string, CCTexture2D*> textures;
    // Emptying m_textures before any release means code run by a texture's destruction sees an
    // empty cache, not a map being iterated.
    textures.swap(m_textures);
    for (std::map<std::string, CCTexture2D*>::iterator it = textures.begin(); it != textures.end(); ++it) {
        it->second->release();
    }
}

void CCTextureCache::removeUnusedTextures() {
    for (std::map<std::string, CCTexture2D*>::iterator it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means only the cache's reference is left, so this release destroys the
        // texture; one that something else also retained has 2 or more and stays.
        if (it->second->retainCount() == 1) {
            it->second->release();
            // Post-increment moves past the entry before erase invalidates its iterator.
            m_textures.erase(it++);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeTexture(CCTexture2D* texture) {
    // Every entry is checked rather than stopping at the first, so the texture is released once
    // for each key it is cached under.
    for (std::map<std::string, CCTexture2D*>::iterator it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it->second->release();
            m_textures.erase(it++);
        } else {
            ++it;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* textureKeyName) {
    if (!textureKeyName) {
        return;
    }
    std::map<std::string, CCTexture2D*>::iterator found =
        m_textures.find(CCFileUtils::sharedFileUtils()->fullPathForFilename(textureKeyName));
    if (found != m_textures.end()) {
        found->second->release();
        m_textures.erase(found);
    }
}

void CCTextureCache::dumpCachedTextureInfo() {
    unsigned long bytes = 0;
    for (std::map<std::string, CCTexture2D*>::iterator it = m_textures.begin(); it != m_textures.end();
         ++it) {
        CCTexture2D* t = it->second;
        // 4 bytes per RGBA8888 pixel, summed in unsigned long; for example, a 1024 x 1024 texture
        // adds 4194304 bytes, 4096 KB in the total.
        bytes += (unsigned long)t->getPixelsWide() * t->getPixelsHigh() * 4;
        CCLOG("cocos2d: \"%s\" rc=%u id=%u %u x %u", it->first.c_str(), t->retainCount(), t->getName(),
              t->getPixelsWide(), t->getPixelsHigh());
    }
    CCLOG("cocos2d: CCTextureCache dumpDebugInfo: %lu textures, for %lu KB", (unsigned long)m_textures.size(),
          bytes / 1024);
}

NS_CC_END
