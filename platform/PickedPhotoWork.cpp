// The worker's part of a picked photo's hand-over.
#include "platform/PickedPhotoWork.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cocos2d.h"

#include "platform/PhotoEncode.h"
#include "platform/PhotoRows.h"

USING_NS_CC;

namespace {

const char* const s_photoFile = "test.png";
const char* const s_photoTempFile = "test.tmp.png";
const int s_jpegQuality = 50; // the service is asked at compression quality 0.5
// The copy that is shown fits twice the photo's box (sharp in a window of twice the design size): a
// large photo's texture would cost the frame that makes and draws it.
const int s_shownSide = 810;

// The raw pixels as an engine image (a copy); NULL when it cannot hold them.
CCImage* engineImage(const PhotoImage& image) {
    CCImage* made = new CCImage();
    // NOTE: the engine copies raw pixels and never writes to them.
    void* pixels = const_cast<unsigned char*>(image.rgba.data());
    if (!made->initWithImageData(pixels, static_cast<int>(image.rgba.size()), CCImage::kFmtRawData,
                                 image.width, image.height)) {
        made->release();
        return NULL;
    }
    return made;
}

} // namespace

bool writeSavedPhoto(const PhotoImage& image, const std::string& folder, const PhotoStop* stop) {
    const std::string path = folder + s_photoFile;
    const std::string temporary = folder + s_photoTempFile;
    if (!savePng(image, temporary, stop) || photoStopped(stop) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        if (!photoStopped(stop))
            CCLOG("photo: cannot write %s; kept as it was", path.c_str());
        return false;
    }
    return true;
}

PreparedPhoto preparePickedPhoto(PickedPhoto photo, const PhotoStop* stop) {
    PreparedPhoto prepared;
    if (!photo.file.empty()) {
        prepared.fileName = std::filesystem::path(photo.file).filename().string();
        if (!decodePhotoFile(photo.file, photo.image, prepared.problem, stop)) {
            if (prepared.problem.fault != PhotoFault::Stopped)
                CCLOG("photo: %s: %s; dropped", photo.file.c_str(), prepared.problem.describe().c_str());
            return prepared;
        }
        photo.orientation = ImageOrientation::Up; // the decode turned it upright
    }
    // NOTE: a large photo's pixels are held once at a time (twice only while one in memory is redrawn).
    std::shared_ptr<PhotoImage> upright = std::make_shared<PhotoImage>();
    const bool fits = std::max(photo.image.width, photo.image.height) <= kPhotoWorkingSide;
    if (photo.orientation == ImageOrientation::Up && fits)
        *upright = std::move(photo.image);
    else
        *upright = uprightPhoto(photo.image, photo.orientation, kPhotoWorkingSide);
    photo.image = PhotoImage();
    if (upright->empty()) {
        CCLOG("photo: no usable image; dropped");
        return prepared;
    }
    CCImage* shown = engineImage(scaledToFit(*upright, s_shownSide));
    if (!shown) {
        CCLOG("photo: cannot make the copy to show; dropped");
        return prepared;
    }
    prepared.width = upright->width;
    prepared.height = upright->height;
    prepared.upright = upright;
    prepared.display.reset(shown, [](CCImage* image) { image->release(); });
    return prepared;
}

std::string analysisJpeg(const PhotoImage& upright, const PhotoStop* stop) {
    return encodeJpeg(upright, s_jpegQuality, stop);
}
