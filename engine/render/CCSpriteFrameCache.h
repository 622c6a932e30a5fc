// Sprite frames by name, read from sprite-sheet property lists (formats 0 to 3)
// or added one by one.
#ifndef ONETAP_ENGINE_RENDER_CCSPRITEFRAMECACHE_H
#define ONETAP_ENGINE_RENDER_CCSPRITEFRAMECACHE_H

#include "base/CCGeometry.h"
#include "base/CCObject.h"

#include <map>
#include <set>
#include <string>

NS_CC_BEGIN

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

class CCSpriteFrameCache : public CCObject {
public:
    CCSpriteFrameCache();
    virtual ~CCSpriteFrameCache();

    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    /**
     * Reads the frames of a sheet plist. Its texture is metadata.textureFileName
     * (relative to the plist's folder), else the plist name with ".png". A plist
     * already read is skipped; names already in the cache keep their frame. A
     * missing plist or texture gives a log line and adds nothing.
     */
    void addSpriteFramesWithFile(const char* pszPlist);
    /** Same, with the texture given by file name. */
    void addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    /** Same, with the texture given. */
    void addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture);
    /** Adds (or replaces) one frame under a name. */
    void addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName);

    void removeSpriteFrames();
    /** Drops the frames nothing but the cache holds. */
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* pszName);
    /** Drops the frames a plist names (and lets that plist be read again). */
    void removeSpriteFramesFromFile(const char* plist);
    void removeSpriteFramesFromTexture(CCTexture2D* texture);

    /** The frame of a name or alias; NULL (logged) when unknown. */
    CCSpriteFrame* spriteFrameByName(const char* pszName);
    /** The name of a cached frame of that texture and rect (points), or "" (tools name what a sprite shows).
     */
    std::string nameOfFrameShowing(CCTexture2D* texture, const CCRect& rect) const;

private:
    void addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture);
    void releaseFrame(std::map<std::string, CCSpriteFrame*>::iterator it);

    std::map<std::string, CCSpriteFrame*> m_frames; // name -> retained frame
    std::map<std::string, std::string> m_aliases;   // alias -> name
    std::set<std::string> m_loadedFileNames;        // full paths of the plists read
};

NS_CC_END

#endif
