// The application delegate's photos: the picker, the hand-over of a picked photo to the running game,
// and the face analysis on a worker thread.
#include "platform/AppController.h"

#include <cstdio>
#include <memory>

#include "cocos2d.h"

#include "platform/AlertView.h"
#include "platform/DesktopPhotoPicker.h"
#include "platform/FaceReply.h"
#include "platform/MainThreadQueue.h"
#include "shell/Bridge.h"
#include "shell/GameStart.h"
#include "shell/Localization.h"
#include "shell/PickedPhotoTarget.h"

USING_NS_CC;

namespace {

const char* const s_photoFile = "test.png";
const char* const s_photoTempFile = "test.tmp.png";
const int s_jpegQuality = 50; // the service is asked at compression quality 0.5
// A photo larger than this on a side is scaled down before it becomes a texture.
const int s_maxTextureSide = 4096;
// The photo fits a box of this size, in design points, at (320, 480).
const float s_photoBoxWidth = 388.8f;
const float s_photoBoxHeight = 405;
const CCPoint s_photoPosition(320, 480);

bool isPhotoGame(int gameId) {
    return gameId >= 29 && gameId <= 35;
}

// The photo games show their photo smaller than the face-age game.
float photoScaleFactor(int gameId) {
    if (gameId == 29)
        return 0.8f;
    return gameId >= 30 && gameId <= 35 ? 0.5f : 1.0f;
}

// The image a texture can be made from: "test.png" read back, scaled down past the largest texture
// side. NULL (logged) when the file cannot be read back or scaled.
CCImage* readBackSavedPhoto(const std::string& path) {
    CCImage* readBack = new CCImage();
    if (!readBack->initWithImageFileThreadSafe(path.c_str()) || readBack->getWidth() == 0 ||
        readBack->getHeight() == 0) {
        readBack->release();
        CCLOG("photo: cannot read %s back; dropped", path.c_str());
        return NULL;
    }
    if (readBack->getWidth() <= s_maxTextureSide && readBack->getHeight() <= s_maxTextureSide)
        return readBack;
    PhotoImage full;
    full.width = readBack->getWidth();
    full.height = readBack->getHeight();
    full.rgba.assign(readBack->getData(), readBack->getData() + readBack->getDataLen());
    readBack->release();
    PhotoImage fitted = scaledToFit(full, s_maxTextureSide);
    CCImage* smaller = new CCImage();
    if (!smaller->initWithImageData(fitted.rgba.data(), static_cast<int>(fitted.rgba.size()),
                                    CCImage::kFmtRawData, fitted.width, fitted.height)) {
        smaller->release();
        CCLOG("photo: cannot scale the photo down; dropped");
        return NULL;
    }
    return smaller;
}

// The picked photo read from its file when the picker gave one, redrawn upright, written atomically as
// "test.png" in folder and read back; the work of a worker thread. display is NULL (logged) when any
// step fails.
PreparedPhoto preparePickedPhoto(PickedPhoto photo, const std::string& folder) {
    PreparedPhoto prepared;
    std::string why;
    if (!photo.file.empty() && !DesktopPhotoPicker::loadPickedPhoto(photo.file, photo, why)) {
        CCLOG("photo: %s; dropped", why.c_str());
        return prepared;
    }
    prepared.upright = fixOrientation(photo.image, photo.orientation);
    photo.image = PhotoImage(); // a large photo's pixels need not be held twice
    const PhotoImage& upright = prepared.upright;
    if (upright.empty() || upright.width > 65535 || upright.height > 65535) {
        CCLOG("photo: no usable image; dropped");
        return prepared;
    }
    const std::string path = folder + s_photoFile;
    const std::string temporary = folder + s_photoTempFile;
    std::vector<unsigned char> pixels = upright.rgba;
    CCImage encoded;
    if (!encoded.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), CCImage::kFmtRawData,
                                   upright.width, upright.height) ||
        !encoded.saveToFile(temporary.c_str(), false) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        CCLOG("photo: cannot write %s; dropped", path.c_str());
        return prepared;
    }
    if (CCImage* display = readBackSavedPhoto(path))
        prepared.display.reset(display, [](CCImage* image) { image->release(); });
    return prepared;
}

// A sprite of the prepared image, which gives its pixels away; NULL (logged) when no texture can be made
// of it. Main thread only.
CCSprite* spriteFromImage(CCImage* image) {
    CCTexture2D* texture = new CCTexture2D();
    // NOTE: the texture takes the image's pixels over: copying a large photo's would cost a frame.
    CCSprite* sprite = texture->initByTakingImage(image) ? CCSprite::createWithTexture(texture) : NULL;
    texture->release();
    if (!sprite || sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0) {
        CCLOG("photo: no texture for the photo; dropped");
        return NULL;
    }
    return sprite;
}

} // namespace

// ---------------------------------------------------------------------------------------------- picker

void AppController::pickPhoto() {
    presentPicker(PhotoSource::Library, "failed to access photo library");
}

void AppController::takePhoto() {
    presentPicker(PhotoSource::Camera, "failed to camera");
}

void AppController::presentPicker(PhotoSource source, const char* failureTitle) {
    PhotoPicker& picker = PlatformServices::instance().photoPicker();
    if (picker.isSourceAvailable(source)) {
        g_photoPickerFailed = 0;
        picker.present(source, this);
        return;
    }
    AlertSpec alert;
    alert.title = failureTitle;
    alert.cancelButton = "OK!";
    showAlert(alert);
    g_photoPickerFailed = 1;
}

void AppController::imagePickerDidCancel() {
    PlatformServices::instance().photoPicker().dismiss();
}

// ---------------------------------------------------------------------------------------------- hand-over

void AppController::imagePickerDidFinishPicking(const PickedPhoto& photo) {
    PlatformServices::instance().photoPicker().dismiss();
    // NOTE: decoding, turning and writing a large photo take most of a second: never on a frame.
    const std::string folder = CCFileUtils::sharedFileUtils()->getWritablePath();
    m_photoWorkers.emplace_back([photo, folder]() mutable {
        std::shared_ptr<PreparedPhoto> prepared =
            std::make_shared<PreparedPhoto>(preparePickedPhoto(std::move(photo), folder));
        MainThreadQueue::instance().post(
            [prepared]() { AppController::shared()->placePickedPhoto(std::move(*prepared)); });
    });
}

void AppController::placePickedPhoto(PreparedPhoto prepared) {
    CCSprite* sprite = prepared.display ? spriteFromImage(prepared.display.get()) : NULL;
    prepared.display.reset();
    if (!sprite) {
        g_photoPickerFailed = 1; // the game leaves its waiting display
        return;
    }
    const int gameId = g_currentGameId;
    const CCSize size = sprite->getContentSize();
    sprite->setPosition(s_photoPosition);
    sprite->setTag(kPickedPhotoTag);
    sprite->setScale(std::min(s_photoBoxWidth / size.width, s_photoBoxHeight / size.height) *
                     photoScaleFactor(gameId));

    if (gameId != kFaceAgeGameId && !isPhotoGame(gameId)) {
        CCLOG("photo: game %d takes no photo; not used", gameId);
        return;
    }
    // NOTE: the layer must be the game the id names, so a photo never lands in another game's tree.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* layer = scene ? scene->getChildByTag(kPickedPhotoLayerTag) : NULL;
    PickedPhotoTarget* target = dynamic_cast<PickedPhotoTarget*>(layer);
    CCNode* holder = layer && gameId == kFaceAgeGameId ? layer->getChildByTag(kFaceAgePhotoHolderTag) : NULL;
    if (!target || target->pickedPhotoGameId() != gameId || (gameId == kFaceAgeGameId && !holder)) {
        CCLOG("photo: the running scene has no layer of game %d to take it; dropped", gameId);
        g_photoPickerFailed = 1;
        return;
    }
    if (gameId == kFaceAgeGameId) {
        target->showWaiting();
        holder->removeAllChildrenWithCleanup(true);
        holder->addChild(sprite);
        detectWithImage(std::move(prepared.upright));
    } else {
        target->setPickedPhoto(sprite);
    }
}

// ---------------------------------------------------------------------------------------------- faces

void AppController::detectWithImage(PhotoImage image) {
    std::shared_ptr<FaceAnalysisClient> client = PlatformServices::instance().faceClient();
    m_faceAnalyses.push_back(
        {client, std::thread([client, image = std::move(image)]() {
             std::vector<MyFaceResult> faces;
             if (!client->isEnabled()) {
                 CCLOG("face analysis: no endpoint, key or secret set; not asked");
             } else {
                 const FaceDetectReply reply = client->detect(encodeJpeg(image, s_jpegQuality));
                 if (!reply.delivered)
                     CCLOG("face analysis: request failed: %s", reply.error.c_str());
                 else if (reply.httpStatus != 200)
                     CCLOG("face analysis: the service answered HTTP %ld", reply.httpStatus);
                 else if (!parseFaceReply(reply.body.data(), reply.body.size(), faces))
                     CCLOG("face analysis: the reply holds no face");
                 else
                     CCLOG("-----------success");
             }
             // NOTE: everything shared (the list, the flags, the saved "num") changes on the main thread
             // only.
             MainThreadQueue::instance().post(
                 [faces]() mutable { AppController::shared()->finishFaceAnalysis(std::move(faces)); });
         })});
}

void AppController::finishFaceAnalysis(std::vector<MyFaceResult> faces) {
    if (!faces.empty()) {
        g_faceResults.clear();
        for (const MyFaceResult& face : faces)
            g_faceResults.push_back(std::make_unique<MyFaceResult>(face));
        CCUserDefault::sharedUserDefault()->setIntegerForKey(g_keyFaceCount, static_cast<int>(faces.size()));
        g_faceDetectFailed = 0;
        g_faceResultReady = 1;
    } else {
        AlertSpec alert;
        alert.title = "Fail";
        alert.message = localizedString("noface");
        alert.cancelButton = "OK!";
        showAlert(alert);
        g_faceDetectFailed = 1;
        g_faceResultReady = 0;
    }
    showFullScreenAd();
}

void AppController::waitForFaceAnalyses() {
    for (FaceAnalysis& analysis : m_faceAnalyses) {
        if (analysis.worker.joinable())
            analysis.worker.join();
    }
    m_faceAnalyses.clear();
}

void AppController::waitForPickedPhotos() {
    for (std::thread& worker : m_photoWorkers) {
        if (worker.joinable())
            worker.join();
    }
    m_photoWorkers.clear();
}

void AppController::abandonFaceAnalyses() {
    for (FaceAnalysis& analysis : m_faceAnalyses)
        analysis.client->abandonRequests();
    waitForFaceAnalyses();
}
