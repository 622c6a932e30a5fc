// Textures by full path, loaded once and shared by every sprite that names the
// same image.
#ifndef ONETAP_ENGINE_RENDER_CCTEXTURECACHE_H
#define ONETAP_ENGINE_RENDER_CCTEXTURECACHE_H

#include "base/CCObject.h"

#include <map>
#include <string>

NS_CC_BEGIN

class CCTexture2D;
class CCImage;

class CCTextureCache : public CCObject {
public:
    CCTextureCache();
    virtual ~CCTextureCache();

    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    /**
     * The texture of an image file, loaded on first use and cached by its full
     * path (CCFileUtils::fullPathForFilename). NULL, with a log line, if the file
     * is missing or cannot be decoded.
     */
    CCTexture2D* addImage(const char* fileimage);
    /** Makes a texture from image and caches it under key (when key is not NULL);
     * an existing key wins. */
    CCTexture2D* addUIImage(CCImage* image, const char* key);
    /** The cached texture for key (a file name or full path), or NULL. */
    CCTexture2D* textureForKey(const char* key);
    /** The key a texture is cached under (a full path), or "" (tools name a sprite's image with it). */
    std::string keyForTexture(CCTexture2D* texture) const;

    void removeAllTextures();
    /** Drops the textures nothing but the cache holds. */
    void removeUnusedTextures();
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* textureKeyName);
    void dumpCachedTextureInfo();

private:
    std::map<std::string, CCTexture2D*> m_textures; // full path -> retained texture
};

NS_CC_END

#endif
