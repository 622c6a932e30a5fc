// Nodes: child order, tags, transforms and coordinate conversion, removal semantics, colour cascade,
// visit order and the colour layer's geometry.
#include <string>
#include <vector>

#include "tests/support/HeadlessFixture.h"

USING_NS_CC;
using onetap_test::HeadlessFixture;

namespace {

// Log shared by every NamedNode: draw() appends the bare name, and onEnter/onExit append name +
// ".enter" / ".exit". NodeTest::SetUp clears it, so each test compares it against a sequence that
// starts empty.
std::vector<std::string> g_drawn;

// Records its own draw and enter/exit calls in g_drawn. The enter/exit overrides call the CCNode
// versions after logging, so running state and child propagation still happen.
class NamedNode : public CCNode {
public:
    // Ownership moves to the autorelease pool. A node that no parent or caller retains is freed
    // when the pool drains.
    static NamedNode* create(const std::string& name) {
        NamedNode* node = new NamedNode();
        node->m_name = name;
        node->autorelease();
        return node;
    }
    void draw() override { g_drawn.push_back(m_name); }
    void onEnter() override {
        g_drawn.push_back(m_name + ".enter");
        CCNode::onEnter();
    }
    void onExit() override {
        g_drawn.push_back(m_name + ".exit");
        CCNode::onExit();
    }
    std::string m_name;
};

// Returns the m_name of each child in the order the children array holds right now, which may be
// unsorted. The static_cast assumes every child is a NamedNode, so only pass parents whose
// children all are.
std::vector<std::string> childNames(CCNode* parent) {
    std::vector<std::string> names;
    CCObject* child = NULL;
    CCARRAY_FOREACH(parent->getChildren(), child) {
        names.push_back(static_cast<NamedNode*>(child)->m_name);
    }
    return names;
}

typedef std::vector<std::string> Names;

class NodeTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        g_drawn.clear();
    }
};

// Sorting is by z ascending, with ties kept in arrival order. Here z -1 holds b then e, z 0 holds
// c, and z 1 holds a then d, which gives b e c a d.
TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    CCNode* parent = CCNode::create();
    parent->addChild(NamedNode::create("a"), 1);
    parent->addChild(NamedNode::create("b"), -1);
    parent->addChild(NamedNode::create("c"), 0);
    parent->addChild(NamedNode::create("d"), 1);
    parent->addChild(NamedNode::create("e"), -1);
    EXPECT_EQ((Names{"a", "b", "c", "d", "e"}), childNames(parent)); // lazy: unsorted until a visit
    parent->sortAllChildren();
    EXPECT_EQ((Names{"b", "e", "c", "a", "d"}), childNames(parent));

    // Reordering gives a new arrival: drawn above the others of its z.
    CCNode* a = static_cast<CCNode*>(parent->getChildren()->objectAtIndex(3));
    // Index 3 after the sort is a. Reordering it to the z it already has still counts as a new
    // arrival, so it now sorts after d. Then b, moved to z 0, lands after c, which gives e c b d
    // a.
    parent->reorderChild(a, 1);
    static_cast<CCNode*>(parent->getChildren()->objectAtIndex(0))->setZOrder(0); // b moves to z 0, last
    parent->sortAllChildren();
    EXPECT_EQ((Names{"e", "c", "b", "d", "a"}), childNames(parent));
}

// No ".enter" entries appear because root is never added to a running scene. The hidden node (z 1)
// is missing along with its child, so an invisible node skips its whole subtree. Children with z
// below 0 draw before their parent's own draw(), and z 0 and above draw after it.
TEST_F(NodeTest, VisitDrawsNegativeChildrenThenSelfThenTheRest) {
    NamedNode* root = NamedNode::create("root");
    NamedNode* under = NamedNode::create("under");
    root->addChild(NamedNode::create("over"), 2);
    root->addChild(under, -1);
    root->addChild(NamedNode::create("zero"), 0);
    under->addChild(NamedNode::create("underChild"));
    NamedNode* hidden = NamedNode::create("hidden");
    hidden->addChild(NamedNode::create("hiddenChild"));
    hidden->setVisible(false);
    root->addChild(hidden, 1);
    root->visit();
    EXPECT_EQ((Names{"under", "underChild", "root", "zero", "over"}), g_drawn);
}

// The one-argument addChild keeps the child's own z and tag. The two-argument form sets z but
// keeps the tag. The three-argument form overwrites the tag, here with 9. With two children tagged
// 7, getChildByTag returns the one added first.
TEST_F(NodeTest, TagsAndAddArguments) {
    CCNode* parent = CCNode::create();
    CCNode* first = CCNode::create();
    first->setTag(7);
    first->setZOrder(3);
    parent->addChild(first); // own z and tag
    EXPECT_EQ(7, first->getTag());
    EXPECT_EQ(3, first->getZOrder());
    CCNode* second = CCNode::create();
    second->setTag(7);
    parent->addChild(second, 5); // keeps its tag
    EXPECT_EQ(7, second->getTag());
    CCNode* third = CCNode::create();
    parent->addChild(third, 1, 9);
    EXPECT_EQ(9, third->getTag());
    EXPECT_EQ(first, parent->getChildByTag(7));
    EXPECT_EQ(NULL, parent->getChildByTag(42));

    CCNode* other = CCNode::create();
    other->addChild(first); // already has a parent: refused
    EXPECT_EQ(parent, first->getParent());
    EXPECT_EQ(0u, other->getChildrenCount());

    // Only the first child with tag 7 is removed, so the lookup now finds second.
    parent->removeChildByTag(7);
    EXPECT_EQ(second, parent->getChildByTag(7));
    // Count is still 2 (second and third), because other was never a child.
    parent->removeChild(other); // not a child: nothing happens
    EXPECT_EQ(2u, parent->getChildrenCount());
}

// Running the scene and stepping one frame makes it the running scene first. Adding a child to a
// running parent then calls the child's onEnter at once.
TEST_F(NodeTest, RemovingFromARunningParentExitsAndCleansUp) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    stepFrames(1);
    NamedNode* child = NamedNode::create("child");
    // The extra reference keeps child alive after the parent drops its own. It is balanced by the
    // release at the end of the test.
    child->retain();
    scene->addChild(child);
    EXPECT_EQ((Names{"child.enter"}), g_drawn);
    EXPECT_TRUE(child->isRunning());

    child->runAction(CCDelayTime::create(10));
    unsigned int referencesBefore = child->retainCount();
    // Passing false runs onExit and drops the parent's reference, but leaves the delay action
    // registered though paused.
    child->removeFromParentAndCleanup(false);
    EXPECT_EQ((Names{"child.enter", "child.exit"}), g_drawn);
    EXPECT_EQ(NULL, child->getParent());
    EXPECT_EQ(1u, child->numberOfRunningActions());        // kept, paused
    EXPECT_EQ(referencesBefore - 1, child->retainCount()); // the parent's reference is gone at once

    scene->addChild(child);
    // Unlike the call above, this path cleans up, so the action is removed too.
    scene->removeAllChildren(); // with cleanup
    EXPECT_EQ(0u, child->numberOfRunningActions());
    EXPECT_FALSE(child->isRunning());
    child->release();
}

// One row per transform scenario. local is given in the node's content coordinates, and expected
// is where nodeToParentTransform maps it.
struct TransformCase {
    const char* name;
    CCPoint anchor;
    bool ignoreAnchor;
    CCPoint position;
    float rotation;
    float scaleX;
    float scaleY;
    CCPoint local;    // a point in the node
    CCPoint expected; // that point in the parent
};

// Worked rows. For scale about the anchor, the anchor sits at pixel (50, 25), so local (100, 50)
// is offset (50, 25), and scaling by (2, 3) gives (100, 75). For rotation about the anchor, (100,
// 25) is offset (50, 0), and a 90-degree clockwise turn gives (0, -50). With the anchor ignored,
// the origin's offset (-50, -25) from the centre scales by 0.8 to (-40, -20), which lands at (10,
// 5).
TEST_F(NodeTest, NodeToParentTransformPlacesAnchorRotatesClockwiseAndScales) {
    // Content size 100 x 50 in every row.
    const TransformCase cases[] = {
        {"anchor at origin", CCPoint(0, 0), false, CCPoint(10, 20), 0, 1, 1, CCPoint(0, 0), CCPoint(10, 20)},
        {"anchor centre lands on position", CCPoint(0.5f, 0.5f), false, CCPoint(10, 20), 0, 1, 1,
         CCPoint(50, 25), CCPoint(10, 20)},
        {"scale about the anchor", CCPoint(0.5f, 0.5f), false, CCPoint(0, 0), 0, 2, 3, CCPoint(100, 50),
         CCPoint(100, 75)},
        {"90 degrees is clockwise", CCPoint(0, 0), false, CCPoint(0, 0), 90, 1, 1, CCPoint(10, 0),
         CCPoint(0, -10)},
        {"rotation about the anchor", CCPoint(0.5f, 0.5f), false, CCPoint(0, 0), 90, 1, 1, CCPoint(100, 25),
         CCPoint(0, -50)},
        {"ignored anchor: origin at position", CCPoint(0.5f, 0.5f), true, CCPoint(10, 20), 0, 1, 1,
         CCPoint(0, 0), CCPoint(10, 20)},
        {"ignored anchor: scale pivots about the centre", CCPoint(0.5f, 0.5f), true, CCPoint(0, 0), 0, 0.8f,
         0.8f, CCPoint(0, 0), CCPoint(10, 5)},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node per row keeps one row's settings from leaking into the next.
        CCNode* node = CCNode::create();
        node->setContentSize(CCSizeMake(100, 50));
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        node->setPosition(c.position);
        node->setRotation(c.rotation);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        CCPoint p = CCPointApplyAffineTransform(c.local, node->nodeToParentTransform());
        EXPECT_NEAR(c.expected.x, p.x, 1e-4);
        EXPECT_NEAR(c.expected.y, p.y, 1e-4);
    }
}

// The default layer is 640 x 960, and the test shows scaling pivots about its centre (320, 480).
// The corner maps to 320 - 0.8 × 320 = 64 and 480 - 0.8 × 480 = 96, while the centre stays put.
TEST_F(NodeTest, LayerScaledDownShrinksTowardsTheScreenCentre) {
    CCLayer* layer = CCLayer::create();
    EXPECT_EQ(CCSizeMake(640, 960), layer->getContentSize());
    layer->setScale(0.8f);
    CCPoint corner = layer->convertToWorldSpace(CCPoint(0, 0));
    EXPECT_NEAR(64, corner.x, 1e-3);
    EXPECT_NEAR(96, corner.y, 1e-3);
    CCPoint centre = layer->convertToWorldSpace(CCPoint(320, 480));
    EXPECT_NEAR(320, centre.x, 1e-3);
    EXPECT_NEAR(480, centre.y, 1e-3);
}

// Rotation, uneven scale and skew on both levels check that convertToNodeSpace exactly undoes
// convertToWorldSpace. The AR variants are offset by the anchor in points: 0.5 × 40 = 20 and 0.5 ×
// 20 = 10.
TEST_F(NodeTest, ConvertToNodeSpaceIsTheInverseThroughNestedParents) {
    CCNode* outer = CCNode::create();
    outer->setPosition(100, 200);
    outer->setRotation(30);
    outer->setScale(2);
    CCNode* inner = CCNode::create();
    inner->setContentSize(CCSizeMake(40, 20));
    inner->setAnchorPoint(CCPoint(0.5f, 0.5f));
    inner->setPosition(15, -5);
    inner->setRotation(-75);
    inner->setScaleX(0.5f);
    inner->setSkewX(10);
    outer->addChild(inner);

    const CCPoint points[] = {CCPoint(0, 0), CCPoint(40, 20), CCPoint(-13.5f, 77)};
    for (const CCPoint& local : points) {
        CCPoint world = inner->convertToWorldSpace(local);
        CCPoint back = inner->convertToNodeSpace(world);
        EXPECT_NEAR(local.x, back.x, 1e-3);
        EXPECT_NEAR(local.y, back.y, 1e-3);
        CCPoint ar = inner->convertToNodeSpaceAR(world);
        EXPECT_NEAR(local.x - 20, ar.x, 1e-3);
        EXPECT_NEAR(local.y - 10, ar.y, 1e-3);
        CCPoint worldAR = inner->convertToWorldSpaceAR(ar);
        EXPECT_NEAR(world.x, worldAR.x, 1e-3);
        EXPECT_NEAR(world.y, worldAR.y, 1e-3);
    }
}

// Unrotated, the anchor centre puts the origin at (200 - 50, 300 - 25). Rotated 90 degrees, the
// box is 50 x 100 around the same centre, so its origin is (200 - 25, 300 - 50) = (175, 250).
TEST_F(NodeTest, BoundingBoxIsTheAxisAlignedBoxInTheParent) {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSizeMake(100, 50));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(200, 300);
    CCRect box = node->boundingBox();
    EXPECT_EQ(CCRectMake(150, 275, 100, 50), box);
    node->setRotation(90);
    box = node->boundingBox();
    EXPECT_NEAR(175, box.origin.x, 1e-3);
    EXPECT_NEAR(250, box.origin.y, 1e-3);
    EXPECT_NEAR(50, box.size.width, 1e-3);
    EXPECT_NEAR(100, box.size.height, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesOnlyWhenEnabledAndOnlyToPresentChildren) {
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    // Set while cascading is still off, so the child is left untouched.
    parent->setOpacity(128);
    EXPECT_EQ(255, child->getDisplayedOpacity()); // cascade off by default

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The value is set again after enabling cascade. The child's displayed opacity becomes 255 ×
    // 128 / 255 = 128, and its own opacity stays 255.
    parent->setOpacity(128);
    parent->setColor(ccc3(255, 0, 128));
    EXPECT_EQ(128, child->getDisplayedOpacity());
    EXPECT_EQ(255, child->getOpacity());
    EXPECT_TRUE(ccc3BEqual(ccc3(255, 0, 128), child->getDisplayedColor()));

    CCNodeRGBA* late = CCNodeRGBA::create();
    parent->addChild(late);
    EXPECT_EQ(255, late->getDisplayedOpacity()); // not until the parent's value is set again
    // Setting the child's own value combines it with the parent's displayed 128, which gives 255 ×
    // 128 / 255 = 128.
    late->setOpacity(255);
    EXPECT_EQ(128, late->getDisplayedOpacity()); // own value x the cascading parent's

    CCLayerColor* layer = CCLayerColor::create(ccc4(10, 20, 30, 200));
    CCNodeRGBA* layerChild = CCNodeRGBA::create();
    layer->addChild(layerChild);
    layer->setOpacity(50);
    EXPECT_EQ(255, layerChild->getDisplayedOpacity()); // colour layers do not fade their children
}

// Counts begun and ended frames and keeps what each drawTriangles call received. Assertions can
// then inspect the last draw after the frame has finished.
class RecordingDevice : public CCRenderDevice {
public:
    void beginFrame(const ccColor4B&) override { ++frames; }
    void endFrame() override { ++presented; }
    void setViewport(float, float, float, float) override {}
    void drawTriangles(CCTexture2D* tex, const ccV2F_C4B_T2F* vertices, int vertexCount, const int* indices,
                       int indexCount, const ccBlendFunc& blend) override {
        textures.push_back(tex);
        // Vertices and indices are copied into owned vectors, so the assertions do not depend on
        // the caller's buffers after the call.
        lastVertices.assign(vertices, vertices + vertexCount);
        lastIndices.assign(indices, indices + indexCount);
        lastBlend = blend;
    }
    int frames = 0;
    int presented = 0;
    std::vector<CCTexture2D*> textures;
    std::vector<ccV2F_C4B_T2F> lastVertices;
    std::vector<int> lastIndices;
    ccBlendFunc lastBlend = {0, 0};
};

// The holder's position (100, 50) is added to the layer's 200 x 100 box, which gives corners (100,
// 50) to (300, 150). The later setOpacity(64) replaces the alpha of 128 from create.
TEST_F(NodeTest, LayerColorDrawsItsBoxInWorldCoordinates) {
    RecordingDevice device;
    CCRenderDevice::setCurrent(&device);
    CCScene* scene = CCScene::create();
    CCNode* holder = CCNode::create();
    holder->setPosition(100, 50);
    scene->addChild(holder);
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 128), 200, 100);
    layer->setOpacity(64);
    holder->addChild(layer);
    director()->runWithScene(scene);
    stepFrames(1);
    // Clears the current device before the local one goes out of scope at the end of the test.
    CCRenderDevice::setCurrent(NULL);

    EXPECT_EQ(1, device.frames);
    EXPECT_EQ(1, device.presented);
    ASSERT_EQ(1u, device.textures.size());
    EXPECT_EQ(NULL, device.textures[0]);
    ASSERT_EQ(4u, device.lastVertices.size());
    // Corner order is bottom-left, bottom-right, top-left, top-right, and the six indices make two
    // triangles.
    const float expected[4][2] = {{100, 50}, {300, 50}, {100, 150}, {300, 150}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(expected[i][0], device.lastVertices[i].vertices.x);
        EXPECT_FLOAT_EQ(expected[i][1], device.lastVertices[i].vertices.y);
        EXPECT_EQ(255, device.lastVertices[i].colors.r);
        EXPECT_EQ(64, device.lastVertices[i].colors.a);
    }
    EXPECT_EQ(6u, device.lastIndices.size());
    EXPECT_EQ((unsigned)GL_SRC_ALPHA, device.lastBlend.src);
    EXPECT_EQ((unsigned)GL_ONE_MINUS_SRC_ALPHA, device.lastBlend.dst);
}

} // namespace
