// Shared set-up of the photo and face-analysis tests: a game layer that takes photos, a counting face
// client, photos of one colour.
#ifndef ONETAP_TESTS_PLATFORM_PHOTOTESTSUPPORT_H
#define ONETAP_TESTS_PLATFORM_PHOTOTESTSUPPORT_H

#include <atomic>
#include <memory>
#include <string>

#include "cocos2d.h"
#include "platform/PhotoImage.h"
#include "shell/PickedPhotoTarget.h"
#include "tests/platform/PlatformTestSupport.h"

namespace onetap_test {

/** A game layer standing in for the face-age game (with its photo holder) or a photo game. */
class TestPhotoLayer : public cocos2d::CCLayer, public PickedPhotoTarget {
public:
    static TestPhotoLayer* create(int gameId, bool withHolder);

    int pickedPhotoGameId() const override { return m_gameId; }
    void showWaiting() override { ++waitingShown; }
    void setPickedPhoto(cocos2d::CCSprite* photo) override;
    /** The photo handed over: the holder's child for the face-age game, else the one set. */
    cocos2d::CCSprite* photo();

    int waitingShown = 0;

private:
    int m_gameId = 0;
    cocos2d::CCSprite* m_photo = NULL; // a child
};

/** A face client that answers a scripted reply and counts its calls (from any thread). */
class CountingFaceClient final : public FaceAnalysisClient {
public:
    bool isEnabled() const override { return true; }
    FaceDetectReply detect(const std::string& jpeg) override;

    std::atomic<int> calls{0};
    std::atomic<bool> calledOnMainThread{false};
    FaceDetectReply reply; // set before a detection starts
    std::string lastJpeg;  // read after waitForFaceAnalyses
};

/** An image of one colour. */
PhotoImage solidPhoto(int width, int height, unsigned char red = 200, unsigned char green = 120,
                      unsigned char blue = 40);
/** Writes the image as PNG; returns path. */
std::string writePng(const std::string& path, const PhotoImage& image);
/** The whole file's bytes; empty when it cannot be read. */
std::string fileBytes(const std::string& path);

/**
 * The scripted-ads fixture with the counting face client installed, the face results and flags
 * cleared, and a way to run a scene holding a photo layer.
 */
class PhotoFixture : public ScriptedAdsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void showScene(cocos2d::CCScene* scene);
    /** Hands a picked photo over and lets its worker finish and its placing run on the main thread. */
    void handOver(const PickedPhoto& photo);
    /** Runs a scene with a TestPhotoLayer of layerGameId at tag 10; g_currentGameId = currentGameId (or the
     * layer's). */
    void showGameLayer(int layerGameId, int currentGameId = -1, bool withHolder = true);

    std::shared_ptr<CountingFaceClient> m_client;
    TestPhotoLayer* m_layer = NULL; // in the running scene

private:
    int m_savedGameId = 0;
};

} // namespace onetap_test

#endif
