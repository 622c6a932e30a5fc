// The application delegate's photos: the picker, the hand-over of a picked photo to the running game,
// and the face analysis on a worker thread.
#include "platform/AppController.h"

#include <algorithm>
#include <memory>

#include "cocos2d.h"

#include "platform/AlertView.h"
#include "platform/FaceReply.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayText.h"
#include "platform/PickedPhotoWork.h"
#include "base/CCBackgroundWork.h"
#include "shell/Bridge.h"
#include "shell/GameStart.h"
#include "shell/Localization.h"
#include "shell/PickedPhotoTarget.h"

USING_NS_CC;

namespace {

const char* const s_photoLibraryFailure = "failed to access photo library";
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

// The unavailable-source alert's message for a picked file that cannot be used, in the device language.
std::string unusablePhotoMessage(const PhotoProblem& problem, const std::string& fileName) {
    switch (problem.fault) {
    case PhotoFault::Unreadable:
        return localizedOverlayText("photounreadable", {fileName});
    case PhotoFault::Gone:
        return localizedOverlayText("photogone", {fileName});
    case PhotoFault::Animated:
        return localizedOverlayText("photoanimated", {fileName});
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
    case PhotoFault::Stopped:
        break;
    }
    return localizedOverlayText("photodamaged", {fileName});
}

// The "Fail" alert's message: what went wrong, in the device language.
std::string faceAnalysisFailure(FaceAnalysisOutcome outcome) {
    switch (outcome) {
    case FaceAnalysisOutcome::NoService:
        return localizedString("nofaceservice");
    case FaceAnalysisOutcome::RequestFailed:
        return localizedString("facerequestfailed");
    case FaceAnalysisOutcome::Faces:
    case FaceAnalysisOutcome::NoFace:
        break;
    }
    return localizedString("noface");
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
            // The game waits from this frame on: its buttons take no second photo meanwhile. What it
            // shows stays until a usable photo takes its place.
            game->showWaiting();
            m_faceAnalysisUnderWay = analyse = true;
        } else {
            CCLOG("photo: the running scene has no layer of game %d to take it; dropped", gameId);
            g_photoPickerFailed = 1;
        }
    }
    // NOTE: decoding and turning a large photo take a good part of a second, writing it as "test.png"
    // as long again: never on a frame. The photo is shown (and its analysis started) as soon as it is
    // upright; the file is written meanwhile.
    const std::string folder = CCFileUtils::sharedFileUtils()->getWritablePath();
    const std::shared_ptr<PhotoStop> stop = m_photoStop;
    m_photoWorkers.start(
        [photo, folder, gameId, analyse, stop]() mutable -> MainThreadQueue::Task {
            std::shared_ptr<PreparedPhoto> prepared =
                std::make_shared<PreparedPhoto>(preparePickedPhoto(std::move(photo), stop.get()));
            // NOTE: once posted, the prepared photo belongs to the main thread: nothing of it is read here.
            const std::shared_ptr<const PhotoImage> upright = prepared->display ? prepared->upright : nullptr;
            if (!analyse)
                prepared->upright.reset(); // only the analysis needs it on the main thread
            MainThreadQueue::instance().post([prepared, gameId, analyse, stop]() {
                if (!photoStopped(stop.get()))
                    AppController::shared()->placePickedPhoto(std::move(*prepared), gameId, analyse);
            });
            if (upright)
                writeSavedPhoto(*upright, folder, stop.get());
            return MainThreadQueue::Task();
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

void AppController::detectWithImage(std::shared_ptr<const PhotoImage> image) {
    std::shared_ptr<FaceAnalysisClient> client = PlatformServices::instance().faceClient();
    if (std::find(m_faceClients.begin(), m_faceClients.end(), client) == m_faceClients.end())
        m_faceClients.push_back(client);
    // Without a service the analysis ends on this machine, and a headless run waits for it.
    const bool sendsRequest = client->isEnabled();
    const std::shared_ptr<PhotoStop> stop = m_photoStop;
    m_faceAnalyses.start(
        [client, image = std::move(image), sendsRequest, stop]() mutable -> MainThreadQueue::Task {
            std::vector<MyFaceResult> faces;
            FaceAnalysisOutcome outcome = FaceAnalysisOutcome::NoService;
            if (!sendsRequest) {
                CCLOG("face analysis: no endpoint, key or secret set; not asked");
            } else {
                // The photo may still be being written as "test.png": both only read its pixels.
                const std::string jpeg = analysisJpeg(*image, stop.get());
                image.reset();
                if (photoStopped(stop.get()))
                    return MainThreadQueue::Task(); // quitting: nothing is asked, nothing said
                outcome = FaceAnalysisOutcome::RequestFailed;
                const FaceDetectReply reply = client->detect(jpeg);
                if (!reply.delivered) {
                    CCLOG("face analysis: request failed: %s", reply.error.c_str());
                } else if (reply.httpStatus != 200) {
                    CCLOG("face analysis: the service answered HTTP %ld", reply.httpStatus);
                } else {
                    switch (parseFaceReply(reply.body.data(), reply.body.size(), faces)) {
                    case FaceReplyKind::Faces:
                        CCLOG("-----------success");
                        outcome = FaceAnalysisOutcome::Faces;
                        break;
                    case FaceReplyKind::NoFace:
                        CCLOG("face analysis: the reply holds no face");
                        outcome = FaceAnalysisOutcome::NoFace;
                        break;
                    case FaceReplyKind::NotAReply:
                        CCLOG("face analysis: the reply is not the service's JSON");
                        break;
                    }
                }
            }
            // NOTE: everything shared (the list, the flags, the saved "num") changes on the main thread
            // only.
            return [faces, outcome]() mutable {
                AppController::shared()->finishFaceAnalysis(std::move(faces), outcome);
            };
        },
        sendsRequest ? CCBackgroundWork::Job() : CCBackgroundWork::begin());
}

void AppController::finishFaceAnalysis(std::vector<MyFaceResult> faces, FaceAnalysisOutcome outcome) {
    m_faceAnalysisUnderWay = false;
    if (outcome == FaceAnalysisOutcome::Faces && !faces.empty()) {
        g_faceResults.clear();
        for (const MyFaceResult& face : faces)
            g_faceResults.push_back(std::make_unique<MyFaceResult>(face));
        CCUserDefault::sharedUserDefault()->setIntegerForKey(g_keyFaceCount, static_cast<int>(faces.size()));
        g_faceDetectFailed = 0;
        g_faceResultReady = 1;
    } else {
        AlertSpec alert;
        alert.title = "Fail";
        alert.message = faceAnalysisFailure(outcome);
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
