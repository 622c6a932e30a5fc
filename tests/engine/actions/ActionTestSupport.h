// Shared fixture of the action tests: a fresh running scene with one
// colour-capable node in it, and frames of a fixed dt run through the director
// (actions are stepped by the real action manager).
#ifndef ONETAP_TESTS_ENGINE_ACTIONS_ACTIONTESTSUPPORT_H
#define ONETAP_TESTS_ENGINE_ACTIONS_ACTIONTESTSUPPORT_H

#include "cocos2d.h"
#include "nodes/CCDirector.h"
#include "nodes/CCNode.h"
#include "nodes/CCScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace onetap_test {

/** Records the calls that call-func actions make, with the node's x, y at call
 * time. */
class CallRecorder : public cocos2d::CCObject {
public:
    struct Call {
        std::string what;     // name given to the call
        cocos2d::CCPoint pos; // position of the node passed (or of the watched node)
    };

    static CallRecorder* create(cocos2d::CCNode* watched);

    void plain();                         // SEL_CallFunc
    void withNode(cocos2d::CCNode* node); // SEL_CallFuncN
    void withNodeAndData(cocos2d::CCNode* node,
                         void* d);              // SEL_CallFuncND (d is a const char* name)
    void withObject(cocos2d::CCObject* object); // SEL_CallFuncO

    /** A call action that records `name` (CCCallFuncND with the name as its
     * data). */
    cocos2d::CCFiniteTimeAction* mark(const char* name);

    std::vector<Call> calls;              // in order
    cocos2d::CCNode* lastNode = NULL;     // node passed by the last N/ND call
    cocos2d::CCObject* lastObject = NULL; // object passed by the last O call

private:
    cocos2d::CCNode* m_watched = NULL; // node whose position plain() records
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Runs one director frame with dt. */
    void frame(float dt);
    /** Runs n frames of dt. */
    void frames(int n, float dt);

    cocos2d::CCScene* m_scene = NULL;   // running scene
    cocos2d::CCNodeRGBA* m_node = NULL; // in the scene, at (0, 0)
    CallRecorder* m_recorder = NULL;    // retained by the fixture
};

} // namespace onetap_test

#endif
