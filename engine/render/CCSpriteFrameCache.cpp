/*
 * Implements a process-wide cache of sprite frames keyed by name, together with an alias-to-name
 * map and the set of plist full paths already read. The file-based add methods resolve a texture
 * and a dictionary, then funnel into addSpriteFramesWithDictionary. That method builds frames per
 * sheet format with frameFromDictionary and retains each one it stores. Lookups try the frame name
 * first, then the alias map. Removal of single frames goes through releaseFrame, which also erases
 * aliases pointing at the removed name. Most removals clear the read-plist set, or drop one plist
 * from it, so sheets can be read again; removal by texture leaves the set untouched.
 */
#include "render/CCSpriteFrameCache.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCFileUtils.h"
#include "base/CCNS.h"
#include "base/CCString.h"
#include "render/CCSpriteFrame.h"
#include "render/CCTexture2D.h"
#include "render/CCTextureCache.h"

#include <cmath>
#include <vector>

NS_CC_BEGIN

namespace {

// Created on the first sharedSpriteFrameCache call. purgeSharedSpriteFrameCache releases it and
// sets it back to NULL, so the next call builds a new cache.
CCSpriteFrameCache* s_sharedSpriteFrameCache = NULL;

// Reads one key of a frame dictionary as a float; stringFor below does the same for a C string.
float floatFor(CCDictionary* dict, const char* key) {
    return dict->valueForKey(key)->floatValue();
}

const char* stringFor(CCDictionary* dict, const char* key) {
    return dict->valueForKey(key)->getCString();
}

// One frame of a sheet dictionary, in the keys of its format; NULL for an
// unknown format.
CCSpriteFrame* frameFromDictionary(CCDictionary* frameDict, int format, CCTexture2D* texture) {
    switch (format) {
    case 0: {
        // Format 0 uses flat numeric keys, makes the original size non-negative with fabs, and
        // never marks a frame rotated.
        float ow = std::fabs(floatFor(frameDict, "originalWidth"));
        float oh = std::fabs(floatFor(frameDict, "originalHeight"));
        CCRect rect(floatFor(frameDict, "x"), floatFor(frameDict, "y"), floatFor(frameDict, "width"),
                    floatFor(frameDict, "height"));
        CCPoint offset(floatFor(frameDict, "offsetX"), floatFor(frameDict, "offsetY"));
        return CCSpriteFrame::createWithTexture(texture, rect, false, offset, CCSize(ow, oh));
    }
    case 1:
    case 2: {
        // Formats 1 and 2 store the rect, offset and size as strings parsed by CCRectFromString,
        // CCPointFromString and CCSizeFromString; only format 2 reads the rotated flag.
        CCRect rect = CCRectFromString(stringFor(frameDict, "frame"));
        bool rotated = format == 2 && frameDict->valueForKey("rotated")->boolValue();
        CCPoint offset = CCPointFromString(stringFor(frameDict, "offset"));
        CCSize sourceSize = CCSizeFromString(stringFor(frameDict, "sourceSize"));
        return CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, sourceSize);
    }
    case 3: {
        CCSize spriteSize = CCSizeFromString(stringFor(frameDict, "spriteSize"));
        CCPoint offset = CCPointFromString(stringFor(frameDict, "spriteOffset"));
        CCSize sourceSize = CCSizeFromString(stringFor(frameDict, "spriteSourceSize"));
        CCRect textureRect = CCRectFromString(stringFor(frameDict, "textureRect"));
        bool rotated = frameDict->valueForKey("textureRotated")->boolValue();
        // The origin comes from textureRect but the width and height come from spriteSize. For
        // example, textureRect {{2,4},{10,12}} with spriteSize {10,12} gives rect (2, 4, 10, 12).
        CCRect rect(textureRect.origin.x, textureRect.origin.y, spriteSize.width, spriteSize.height);
        return CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, sourceSize);
    }
    default:
        return NULL;
    }
}

} // namespace

CCSpriteFrameCache::CCSpriteFrameCache() {}

CCSpriteFrameCache::~CCSpriteFrameCache() {
    removeSpriteFrames();
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    CC_SAFE_RELEASE_NULL(s_sharedSpriteFrameCache);
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture) {
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dictionary->objectForKey("metadata"));
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dictionary->objectForKey("frames"));
    if (!frames) {
        CCLOG("CCSpriteFrameCache: the sheet has no \"frames\" dictionary");
        return;
    }
    // A sheet without a metadata dictionary is read as format 0; any format outside 0 to 3 adds
    // nothing.
    int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (format < 0 || format > 3) {
        CCLOG("CCSpriteFrameCache: sheet format %d is not supported", format);
        return;
    }
    CCDictElement* element = NULL;
    CCDICT_FOREACH(frames, element) {
        std::string name = element->getStrKey();
        CCDictionary* frameDict = dynamic_cast<CCDictionary*>(element->getObject());
        // Entries that are not dictionaries are skipped. A name already cached keeps its old
        // frame, even if this sheet describes it differently.
        if (!frameDict || m_frames.count(name)) {
            continue; // existing names keep their frame
        }
        CCSpriteFrame* frame = frameFromDictionary(frameDict, format, texture);
        // A NULL frame, such as one built on a NULL texture, is skipped without touching aliases.
        if (!frame) {
            continue;
        }
        // Only format 3 sheets carry aliases. A taken alias is logged and then pointed at this
        // name anyway, so the last sheet read wins.
        if (format == 3) {
            CCArray* aliases = dynamic_cast<CCArray*>(frameDict->objectForKey("aliases"));
            CCObject* alias = NULL;
            CCARRAY_FOREACH(aliases, alias) {
                CCString* aliasName = dynamic_cast<CCString*>(alias);
                if (aliasName) {
                    if (m_aliases.count(aliasName->getCString())) {
                        CCLOG("CCSpriteFrameCache: alias \"%s\" is already taken", aliasName->getCString());
                    }
                    m_aliases[aliasName->getCString()] = name;
                }
            }
        }
        // The frame came back autoreleased, so the cache takes its own reference; releaseFrame or
        // removeSpriteFrames gives it back.
        frame->retain();
        m_frames[name] = frame;
    }
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist, CCTexture2D* pobTexture) {
    // This overload neither checks nor records the read-plist set, so the same plist can be
    // applied more than once.
    if (!pszPlist || !pobTexture) {
        CCLOG("CCSpriteFrameCache: addSpriteFramesWithFile needs a plist and a "
              "texture");
        return;
    }
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(pszPlist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    if (!dict) {
        CCLOG("CCSpriteFrameCache: cannot read \"%s\"", pszPlist);
        return;
    }
    addSpriteFramesWithDictionary(dict, pobTexture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName) {
    if (!textureFileName) {
        CCLOG("CCSpriteFrameCache: no texture file name for \"%s\"", plist ? plist : "");
        return;
    }
    // A texture that cannot be loaded stops the call before the plist is read.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureFileName);
    if (!texture) {
        CCLOG("CCSpriteFrameCache: cannot load texture \"%s\"", textureFileName);
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* pszPlist) {
    if (!pszPlist || !*pszPlist) {
        CCLOG("CCSpriteFrameCache: no plist name");
        return;
    }
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    std::string fullPath = fileUtils->fullPathForFilename(pszPlist);
    // A plist whose resolved full path is already recorded is skipped without reading it.
    if (m_loadedFileNames.count(fullPath)) {
        return;
    }
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    if (!dict) {
        CCLOG("CCSpriteFrameCache: cannot read \"%s\"", pszPlist);
        return;
    }
    std::string texturePath;
    CCDictionary* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
    if (metadata) {
        texturePath = metadata->valueForKey("textureFileName")->getCString();
    }
    if (!texturePath.empty()) {
        // The texture name from metadata is resolved relative to the plist's own path.
        texturePath = fileUtils->fullPathFromRelativeFile(texturePath.c_str(), fullPath.c_str());
    } else {
        // Without a texture name, the plist's extension is replaced by .png, e.g.
        // sheets/hero.plist gives sheets/hero.png. The dot must come after the last slash, so in
        // a.b/sheet the folder's dot is kept and the result is a.b/sheet.png.
        texturePath = fullPath;
        size_t dot = texturePath.find_last_of('.');
        size_t slash = texturePath.find_last_of('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            texturePath.erase(dot);
        }
        texturePath += ".png";
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath.c_str());
    if (!texture) {
        CCLOG("CCSpriteFrameCache: cannot load texture \"%s\" of \"%s\"", texturePath.c_str(), pszPlist);
        return;
    }
    addSpriteFramesWithDictionary(dict, texture);
    // Recorded only after the frames were added, so a plist whose texture failed to load can be
    // tried again.
    m_loadedFileNames.insert(fullPath);
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* pobFrame, const char* pszFrameName) {
    if (!pobFrame || !pszFrameName) {
        return;
    }
    // Retained before the old entry is released, so re-adding the frame already stored under that
    // name never drops its count to zero.
    pobFrame->retain();
    std::map<std::string, CCSpriteFrame*>::iterator found = m_frames.find(pszFrameName);
    if (found != m_frames.end()) {
        found->second->release();
        found->second = pobFrame;
    } else {
        m_frames[pszFrameName] = pobFrame;
    }
}

void CCSpriteFrameCache::releaseFrame(std::map<std::string, CCSpriteFrame*>::iterator it) {
    // Erases every alias whose target is this name; erase(alias++) keeps the loop on a valid
    // iterator.
    for (std::map<std::string, std::string>::iterator alias = m_aliases.begin(); alias != m_aliases.end();) {
        if (alias->second == it->first) {
            m_aliases.erase(alias++);
        } else {
            ++alias;
        }
    }
    // The frame pointer is copied out because erasing the entry invalidates the iterator; the
    // release comes last.
    CCSpriteFrame* frame = it->second;
    m_frames.erase(it);
    frame->release();
}

void CCSpriteFrameCache::removeSpriteFrames() {
    // Releases every frame, then clears aliases and the read-plist set, so any plist may be read
    // again.
    for (std::map<std::string, CCSpriteFrame*>::iterator it = m_frames.begin(); it != m_frames.end(); ++it) {
        it->second->release();
    }
    m_frames.clear();
    m_aliases.clear();
    m_loadedFileNames.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    for (std::map<std::string, CCSpriteFrame*>::iterator it = m_frames.begin(); it != m_frames.end();) {
        // A retain count of 1 means only the cache's own reference remains.
        if (it->second->retainCount() == 1) {
            // Post-increment hands releaseFrame the current entry while the loop keeps a valid
            // iterator to the next one.
            releaseFrame(it++);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed) {
        m_loadedFileNames.clear(); // so a sheet can be read again in full
    }
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* pszName) {
    if (!pszName) {
        return;
    }
    std::string name = pszName;
    std::map<std::string, std::string>::iterator alias = m_aliases.find(name);
    // An alias is first resolved to its frame name; releaseFrame then erases that alias along with
    // any others for the same name.
    if (alias != m_aliases.end()) {
        name = alias->second;
    }
    std::map<std::string, CCSpriteFrame*>::iterator found = m_frames.find(name);
    if (found != m_frames.end()) {
        releaseFrame(found);
        // Every recorded plist is forgotten, because frames keep no record of which plist they
        // came from.
        m_loadedFileNames.clear();
    }
}

void CCSpriteFrameCache::removeSpriteFramesFromFile(const char* plist) {
    if (!plist) {
        return;
    }
    std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(plist);
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    // The plist is read only for the names under frames. A cached frame with such a name is
    // dropped, whichever sheet or call added it.
    CCDictionary* frames = dict ? dynamic_cast<CCDictionary*>(dict->objectForKey("frames")) : NULL;
    if (!frames) {
        CCLOG("CCSpriteFrameCache: cannot read \"%s\"", plist);
        return;
    }
    CCDictElement* element = NULL;
    CCDICT_FOREACH(frames, element) {
        std::map<std::string, CCSpriteFrame*>::iterator found = m_frames.find(element->getStrKey());
        if (found != m_frames.end()) {
            releaseFrame(found);
        }
    }
    // Only this plist's path leaves the set; other sheets stay marked as read.
    m_loadedFileNames.erase(fullPath);
}

void CCSpriteFrameCache::removeSpriteFramesFromTexture(CCTexture2D* texture) {
    for (std::map<std::string, CCSpriteFrame*>::iterator it = m_frames.begin(); it != m_frames.end();) {
        // getTexture is called on every frame, which loads the texture of a file-named frame as a
        // side effect.
        if (it->second->getTexture() == texture) {
            releaseFrame(it++);
        } else {
            ++it;
        }
    }
}

std::string CCSpriteFrameCache::nameOfFrameShowing(CCTexture2D* texture, const CCRect& rect) const {
    // Linear scan in name order. The first match wins when several names share a texture and rect,
    // and getTexture may load a file-named frame's texture.
    for (const auto& entry : m_frames) {
        if (entry.second->getTexture() == texture && entry.second->getRect().equals(rect))
            return entry.first;
    }
    return std::string();
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* pszName) {
    if (!pszName) {
        return NULL;
    }
    // A frame name takes precedence over an alias with the same spelling.
    std::map<std::string, CCSpriteFrame*>::iterator found = m_frames.find(pszName);
    if (found == m_frames.end()) {
        std::map<std::string, std::string>::iterator alias = m_aliases.find(pszName);
        if (alias != m_aliases.end()) {
            found = m_frames.find(alias->second);
        }
    }
    if (found == m_frames.end()) {
        CCLOG("CCSpriteFrameCache: frame \"%s\" not found", pszName);
        return NULL;
    }
    return found->second;
}

NS_CC_END
