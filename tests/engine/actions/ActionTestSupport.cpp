/*
 * Builds the shared action-test fixture and the recorder that call-func actions report to. SetUp
 * puts a fresh scene on the director, runs one zero-length frame so that scene is really running,
 * then adds m_node and a recorder watching it. Tests then drive actions only through frame or
 * frames, each of which steps the director once. The recorder is autoreleased on creation and
 * retained by the fixture, so it lives until TearDown releases it.
 */
#include "ActionTestSupport.h"

USING_NS_CC;

namespace onetap_test {

// ---------------------------------------------------------------- CallRecorder

CallRecorder* CallRecorder::create(CCNode* watched) {
    CallRecorder* recorder = new CallRecorder();
    recorder->m_watched = watched;
    recorder->autorelease();
    return recorder;
}

void CallRecorder::plain() {
    // plain gets no node, so it records the watched node's position instead.
    calls.push_back({"plain", m_watched->getPosition()});
}

void CallRecorder::withNode(CCNode* node) {
    lastNode = node;
    calls.push_back({"node", node->getPosition()});
}

void CallRecorder::withNodeAndData(CCNode* node, void* d) {
    lastNode = node;
    // The data pointer is read back as the C string that mark or a test passed in.
    calls.push_back({static_cast<const char*>(d), node->getPosition()});
}

void CallRecorder::withObject(CCObject* object) {
    lastObject = object;
    calls.push_back({"object", m_watched->getPosition()});
}

CCFiniteTimeAction* CallRecorder::mark(const char* name) {
    // const_cast because the ND data slot is a plain void*; withNodeAndData only reads it.
    return CCCallFuncND::create(this, callfuncND_selector(CallRecorder::withNodeAndData),
                                const_cast<char*>(name));
}

// ---------------------------------------------------------------- ActionTest

void ActionTest::SetUp() {
    CCDirector* director = CCDirector::sharedDirector();
    m_scene = CCScene::create();
    // A scene left running by the previous test must be replaced; runWithScene is only for the
    // first test.
    if (director->getRunningScene()) {
        director->replaceScene(m_scene);
    } else {
        director->runWithScene(m_scene);
    }
    frame(0); // the scene enters; the previous test's scene is cleaned up
    ASSERT_EQ(m_scene, director->getRunningScene());

    m_node = CCNodeRGBA::create();
    m_scene->addChild(m_node);
    m_recorder = CallRecorder::create(m_node);
    m_recorder->retain();
}

void ActionTest::TearDown() {
    CC_SAFE_RELEASE(m_recorder);
}

void ActionTest::frame(float dt) {
    CCDirector::sharedDirector()->runOneFrame(dt);
}

void ActionTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        frame(dt);
    }
}

} // namespace onetap_test
