#include "shell/ImagePrefetch.h"

#include <future>
#include <memory>

#include "base/CCBackgroundWork.h"
#include "cocos2d.h"
#include "base/CCWorkerThread.h"

USING_NS_CC;

namespace {

struct PrefetchedImage {
    std::string fullPath;
    std::unique_ptr<CCImage> image; // NULL when the file could not be decoded
};

// The prefetch under way: its worker hands back the decoded images.
std::future<std::vector<PrefetchedImage>> s_prefetch;

// The job ends with the call: the result is then all but handed over, and the adoption waits for it.
std::vector<PrefetchedImage> decodeAll(std::vector<std::string> fullPaths, CCBackgroundWork::Job job) {
    std::vector<PrefetchedImage> decoded;
    for (const std::string& path : fullPaths) {
        std::unique_ptr<CCImage> image(new CCImage());
        if (!image->initWithImageFileThreadSafe(path.c_str()))
            image.reset();
        decoded.push_back(PrefetchedImage{path, std::move(image)});
    }
    job.finish();
    ccWorkerThreadEnding();
    return decoded;
}

} // namespace

void prefetchImages(const std::vector<std::string>& files) {
    if (s_prefetch.valid())
        return;
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    std::vector<std::string> fullPaths;
    for (const std::string& file : files) {
        if (!cache->textureForKey(file.c_str()))
            fullPaths.push_back(fileUtils->fullPathForFilename(file.c_str()));
    }
    if (!fullPaths.empty())
        s_prefetch =
            std::async(std::launch::async, decodeAll, std::move(fullPaths), CCBackgroundWork::begin());
}

void adoptPrefetchedImages() {
    if (!s_prefetch.valid())
        return;
    const std::vector<PrefetchedImage> decoded = s_prefetch.get();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    for (const PrefetchedImage& entry : decoded) {
        if (entry.image)
            cache->addUIImage(entry.image.get(), entry.fullPath.c_str());
    }
}
