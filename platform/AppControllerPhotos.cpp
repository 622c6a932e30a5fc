// The application delegate's photos: the picker, the hand-over of a picked photo to the running game,
// and the face analysis on a worker thread.
#include "platform/AppController.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "cocos2d.h"

#include "platform/AlertView.h"
#include "platform/FaceReply.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayText.h"
#include "platform/PhotoRows.h"
#include "base/CCBackgroundWork.h"
#include "shell/Bridge.h"
#include "shell/GameStart.h"
#include "shell/Localization.h"
#include "shell/PickedPhotoTarget.h"

USING_NS_CC;

namespace {

const char* const s_photoFile = "test.png";
const char* const s_photoTempFile = "test.tmp.png";
const char* const s_photoLibraryFailure = "failed to access photo library";
const int s_jpegQuality = 50; // the service is asked at compression quality 0.5
// The photo fits a box of this size, in design points, at (320, 480).
const float s_photoBoxWidth = 388.8f;
const float s_photoBoxHeight = 405;
const CCPoint s_photoPosition(320, 480);
// The copy that is shown fits twice the box (sharp in a window of twice the design size): a large
// photo's texture would cost the frame that makes and draws it.
const int s_shownSide = 810;

bool isPhotoGame(int gameId) {
    return gameId >= 29 && gameId <= 35;
}

// The photo games show their photo smaller than the face-age game.
float photoScaleFactor(int gameId) {
    if (gameId == 29)
        return 0.8f;
    return gameId >= 30 && gameId <= 35 ? 0.5f : 1.0f;
}

// The running game layer when it is the game gameId names (for the face-age game, with its photo
// holder, given in holder); NULL otherwise, so a photo never lands in another game's tree.
PickedPhotoTarget* runningPhotoGame(int gameId, CCNode** holder) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* layer = scene ? scene->getChildByTag(kPickedPhotoLayerTag) : NULL;
    PickedPhotoTarget* target = dynamic_cast<PickedPhotoTarget*>(layer);
    if (!target || target->pickedPhotoGameId() != gameId)
        return NULL;
    if (gameId != kFaceAgeGameId)
        return target;
    *holder = layer->getChildByTag(kFaceAgePhotoHolderTag);
    return *holder ? target : NULL;
}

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

// Writes the image as "test.png" in folder, atomically; false (logged) on failure.
bool writeSavedPhoto(const PhotoImage& image, const std::string& folder) {
    const std::string path = folder + s_photoFile;
    const std::string temporary = folder + s_photoTempFile;
    if (!savePng(image, temporary) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        CCLOG("photo: cannot write %s; dropped", path.c_str());
        return false;
    }
    return true;
}

// "test.png" in folder read back: false (logged) unless it comes back whole at width x height. Its
// pixels are kept in keep when one is given.
bool readBackSavedPhoto(const std::string& folder, int width, int height, PhotoImage* keep) {
    const std::string path = folder + s_photoFile;
    CCImage readBack;
    if (!readBack.initWithImageFileThreadSafe(path.c_str()) || !readBack.getData()) {
        CCLOG("photo: cannot read %s back; dropped", path.c_str());
        return false;
    }
    if (readBack.getWidth() != width || readBack.getHeight() != height) {
        CCLOG("photo: %s came back at another size; dropped", path.c_str());
        return false;
    }
    if (keep) {
        keep->width = width;
        keep->height = height;
        readBack.swapData(keep->rgba);
    }
    return true;
}

// The picked photo read from its file when the picker gave one (the problem kept when it cannot be
// used), redrawn upright within the working size; its shown copy made; written atomically as "test.png"
// in folder and read back, kept for the analysis when forAnalysis. The work of a worker thread; display
// is NULL (logged) when any step fails.
PreparedPhoto preparePickedPhoto(PickedPhoto photo, const std::string& folder, bool forAnalysis) {
    PreparedPhoto prepared;
    if (!photo.file.empty()) {
        prepared.fileName = std::filesystem::path(photo.file).filename().string();
        if (!decodePhotoFile(photo.file, photo.image, prepared.problem)) {
            CCLOG("photo: %s: %s; dropped", photo.file.c_str(), prepared.problem.describe().c_str());
            return prepared;
        }
        photo.orientation = ImageOrientation::Up; // the decode turned it upright
    }
    // NOTE: a large photo's pixels are held once at a time (twice only while one in memory is redrawn).
    PhotoImage upright;
    const bool fits = std::max(photo.image.width, photo.image.height) <= kPhotoWorkingSide;
    if (photo.orientation == ImageOrientation::Up && fits)
        upright = std::move(photo.image);
    else
        upright = uprightPhoto(photo.image, photo.orientation, kPhotoWorkingSide);
    photo.image = PhotoImage();
    if (upright.empty()) {
        CCLOG("photo: no usable image; dropped");
        return prepared;
    }
    const int width = upright.width;
    const int height = upright.height;
    CCImage* shown = engineImage(scaledToFit(upright, s_shownSide));
    if (!shown) {
        CCLOG("photo: cannot make the copy to show; dropped");
        return prepared;
    }
    std::shared_ptr<CCImage> display(shown, [](CCImage* image) { image->release(); });
    if (!writeSavedPhoto(upright, folder))
        return prepared;
    upright = PhotoImage(); // the file read back takes its place
    if (!readBackSavedPhoto(folder, width, height, forAnalysis ? &prepared.upright : NULL))
        return prepared;
    prepared.width = width;
    prepared.height = height;
    prepared.display = display;
    return prepared;
}

// The unavailable-source alert's message for a picked file that cannot be used, in the device language.
std::string unusablePhotoMessage(const PhotoProblem& problem, const std::string& fileName) {
    switch (problem.fault) {
    case PhotoFault::Unreadable:
        return localizedOverlayText("photounreadable", {fileName});
    case PhotoFault::Empty:
        return localizedOverlayText("photoempty", {fileName});
    case PhotoFault::FileTooLarge:
        return localizedOverlayText("photofiletoolarge",
                                    {fileName, std::to_string(kPhotoMaxFileBytes / 1000000)});
    case PhotoFault::NotAnImage:
        return localizedOverlayText("photonotimage", {fileName});
    case PhotoFault::TooLarge:
        return localizedOverlayText(
            "phototoolarge", {fileName, std::to_string(problem.width), std::to_string(problem.height),
                              std::to_string(kPhotoMaxPixels / 1000000), std::to_string(kPhotoMaxSide)});
    case PhotoFault::CutShort:
        return localizedOverlayText("photocutshort", {fileName});
    case PhotoFault::None:
    case PhotoFault::Damaged:
        break;
    }
    return localizedOverlayText("photodamaged", {fileName});
}

// A sprite of the prepared image, which gives its pixels away; NULL (logged) when no texture can be made
// of it. Main thread only.
CCSprite* spriteFromImage(CCImage* image) {
    CCTexture2D* texture = new CCTexture2D();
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
    presentPicker(PhotoSource::Library, s_photoLibraryFailure);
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
    sayPhotoSourceUnavailable(failureTitle, "");
}

void AppController::sayPhotoSourceUnavailable(const char* title, const std::string& message) {
    AlertSpec alert;
    alert.title = title;
    alert.message = message;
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
    const int gameId = g_currentGameId;
    bool analyse = false;
    if (gameId == kFaceAgeGameId) {
        if (m_faceAnalysisUnderWay) {
            CCLOG("photo: the last photo is still being analysed; this one is not taken");
            return;
        }
        CCNode* holder = NULL;
        if (PickedPhotoTarget* game = runningPhotoGame(gameId, &holder)) {
            // The game waits from this frame on: its buttons take no second photo meanwhile.
            game->showWaiting();
            holder->removeAllChildrenWithCleanup(true);
            m_faceAnalysisUnderWay = analyse = true;
        } else {
            CCLOG("photo: the running scene has no layer of game %d to take it; dropped", gameId);
            g_photoPickerFailed = 1;
        }
    }
    // NOTE: decoding, turning and writing a large photo take most of a second: never on a frame.
    const std::string folder = CCFileUtils::sharedFileUtils()->getWritablePath();
    m_photoWorkers.start(
        [photo, folder, gameId, analyse]() mutable -> MainThreadQueue::Task {
            std::shared_ptr<PreparedPhoto> prepared =
                std::make_shared<PreparedPhoto>(preparePickedPhoto(std::move(photo), folder, analyse));
            return [prepared, gameId, analyse]() {
                AppController::shared()->placePickedPhoto(std::move(*prepared), gameId, analyse);
            };
        },
        CCBackgroundWork::begin());
}

void AppController::placePickedPhoto(PreparedPhoto prepared, int gameId, bool analyse) {
    if (prepared.problem.fault != PhotoFault::None) {
        // Said as the photo library being unavailable: no photo comes, and the game stops waiting.
        sayPhotoSourceUnavailable(s_photoLibraryFailure,
                                  unusablePhotoMessage(prepared.problem, prepared.fileName));
        if (analyse)
            m_faceAnalysisUnderWay = false;
        return;
    }
    if (gameId == kFaceAgeGameId && !analyse)
        return; // the hand-over found no game to take it
    CCSprite* sprite = prepared.display ? spriteFromImage(prepared.display.get()) : NULL;
    prepared.display.reset();
    CCNode* holder = NULL;
    PickedPhotoTarget* target = NULL;
    if (!sprite) {
        // the game leaves its waiting display
    } else if (gameId != kFaceAgeGameId && !isPhotoGame(gameId)) {
        CCLOG("photo: game %d takes no photo; not used", gameId);
        return;
    } else if (!(target = runningPhotoGame(gameId, &holder))) {
        CCLOG("photo: the running scene has no layer of game %d to take it; dropped", gameId);
    }
    if (!target) {
        g_photoPickerFailed = 1;
        if (analyse)
            m_faceAnalysisUnderWay = false;
        return;
    }
    // The shown copy may be smaller than the photo: it is scaled to the size the whole photo would have
    // (matched on the long side, which the copy's rounding changes least).
    const CCSize size = sprite->getContentSize();
    const float photoScale = std::min(s_photoBoxWidth / prepared.width, s_photoBoxHeight / prepared.height) *
                             photoScaleFactor(gameId);
    const float copyScale =
        size.width >= size.height ? prepared.width / size.width : prepared.height / size.height;
    sprite->setPosition(s_photoPosition);
    sprite->setTag(kPickedPhotoTag);
    sprite->setScale(photoScale * copyScale);
    if (gameId == kFaceAgeGameId) {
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
    if (std::find(m_faceClients.begin(), m_faceClients.end(), client) == m_faceClients.end())
        m_faceClients.push_back(client);
    // Without a service the analysis ends on this machine, and a headless run waits for it.
    const bool sendsRequest = client->isEnabled();
    m_faceAnalyses.start(
        [client, image = std::move(image), sendsRequest]() mutable -> MainThreadQueue::Task {
            std::vector<MyFaceResult> faces;
            if (!sendsRequest) {
                CCLOG("face analysis: no endpoint, key or secret set; not asked");
            } else {
                // The full-size pixels become the JPEG's and are not kept while the service answers.
                const FaceDetectReply reply = client->detect(encodeJpeg(std::move(image), s_jpegQuality));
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
            return [faces, sendsRequest]() mutable {
                AppController::shared()->finishFaceAnalysis(std::move(faces), !sendsRequest);
            };
        },
        sendsRequest ? CCBackgroundWork::Job() : CCBackgroundWork::begin());
}

void AppController::finishFaceAnalysis(std::vector<MyFaceResult> faces, bool noService) {
    m_faceAnalysisUnderWay = false;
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
        alert.message = localizedString(noService ? "nofaceservice" : "noface");
        alert.cancelButton = "OK!";
        showAlert(alert);
        g_faceDetectFailed = 1;
        g_faceResultReady = 0;
    }
    showFullScreenAd();
}

void AppController::waitForFaceAnalyses() {
    m_faceAnalyses.joinAll();
}

void AppController::waitForPickedPhotos() {
    m_photoWorkers.joinAll();
}

void AppController::abandonFaceAnalyses() {
    for (const std::shared_ptr<FaceAnalysisClient>& client : m_faceClients)
        client->abandonRequests();
    waitForFaceAnalyses();
    m_faceClients.clear();
    m_faceAnalysisUnderWay = false;
}
