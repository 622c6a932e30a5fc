// Test-local helpers for engine/effects and engine/text: a render device that records what nodes
// submit (world vertices, indices, blend, texture), installed as the current device for a test.
#ifndef ONETAP_TESTS_ENGINE_EFFECTS_EFFECTSTESTSUPPORT_H
#define ONETAP_TESTS_ENGINE_EFFECTS_EFFECTSTESTSUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/CCAutoreleasePool.h"
#include "base/CCLog.h"
#include "nodes/CCNode.h"
#include "render/CCRenderDevice.h"

namespace effects_test {

struct DrawCall {
    cocos2d::CCTexture2D* texture;
    std::vector<cocos2d::ccV2F_C4B_T2F> vertices; // world coordinates
    std::vector<int> indices;
    cocos2d::ccBlendFunc blend;
};

/** Axis-aligned bounds of some vertices. */
struct Bounds {
    float minX, minY, maxX, maxY;
};

inline Bounds boundsOf(const std::vector<cocos2d::ccV2F_C4B_T2F>& vertices, size_t first, size_t last) {
    Bounds b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = first; i < last; ++i) {
        b.minX = std::min(b.minX, vertices[i].vertices.x);
        b.minY = std::min(b.minY, vertices[i].vertices.y);
        b.maxX = std::max(b.maxX, vertices[i].vertices.x);
        b.maxY = std::max(b.maxY, vertices[i].vertices.y);
    }
    return b;
}

class RecordingDevice : public cocos2d::CCRenderDevice {
public:
    void beginFrame(const cocos2d::ccColor4B&) override {}
    void endFrame() override {}
    void setViewport(float, float, float, float) override {}
    void drawTriangles(cocos2d::CCTexture2D* tex, const cocos2d::ccV2F_C4B_T2F* vertices, int vertexCount,
                       const int* indices, int indexCount, const cocos2d::ccBlendFunc& blend) override {
        DrawCall call;
        call.texture = tex;
        call.vertices.assign(vertices, vertices + vertexCount);
        call.indices.assign(indices, indices + indexCount);
        call.blend = blend;
        calls.push_back(call);
    }

    std::vector<DrawCall> calls;
};

/**
 * Installs a RecordingDevice as the current device for the test's lifetime, keeps the expected
 * log lines of bad fixtures out of the output, and drains the autorelease pool at the end.
 */
class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::CCRenderDevice::setCurrent(&m_device);
        cocos2d::ccSetLogSink(ignoreLog);
    }
    void TearDown() override {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        cocos2d::ccSetLogSink(NULL);
        cocos2d::CCRenderDevice::setCurrent(NULL);
    }
    static void ignoreLog(const char*) {}

    /** Draws node (visit: its own transform applies) and returns the calls it made. */
    std::vector<DrawCall> drawCalls(cocos2d::CCNode* node) {
        m_device.calls.clear();
        node->visit();
        return m_device.calls;
    }

    RecordingDevice m_device;
};

} // namespace effects_test

#endif
