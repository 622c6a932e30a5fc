/*
 * Decides whether the engine can use a game's required files by loading each one through the
 * engine's caches. The check is chosen by file extension, compared without regard to case.
 * firstUnusableResource walks a list in order and stops at the first failure.
 */
#include "shell/GameResources.h"

#include <algorithm>
#include <cctype>

#include "cocos2d.h"

USING_NS_CC;

namespace {
/** True when file ends in "." and extension, in any case ("IMG_5.PNG" is an image). */
bool hasExtension(const std::string& file, const char* extension) {
    const std::string ending = std::string(".") + extension;
    // The name must be longer than the ending: ".png" alone is not an image, while "a.PNG" (5
    // characters against 4) compares ".PNG" with ".png" in lower case and matches.
    if (file.size() <= ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), file.end() - ending.size(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

bool isImage(const std::string& file) {
    return hasExtension(file, "png") || hasExtension(file, "jpg") || hasExtension(file, "jpeg") ||
           hasExtension(file, "webp");
}
} // namespace

bool resourceUsable(const std::string& file) {
    // Decoding here also leaves the texture in the cache for the game.
    if (isImage(file))
        return CCTextureCache::sharedTextureCache()->addImage(file.c_str()) != NULL;
    if (hasExtension(file, "fnt")) {
        CCBMFontConfiguration* font = FNTConfigLoadFile(file.c_str());
        // A font counts only when its page image decodes too.
        return font && CCTextureCache::sharedTextureCache()->addImage(font->getAtlasName().c_str()) != NULL;
    }
    if (hasExtension(file, "plist"))
        return CCDictionary::createWithContentsOfFile(file.c_str()) != NULL;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename(file.c_str()));
}

std::string firstUnusableResource(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!resourceUsable(file))
            return file;
    }
    // An empty list yields "" as well.
    return "";
}
