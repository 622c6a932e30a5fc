#include "nodes/CCTransformStack.h"

#include <vector>

NS_CC_BEGIN

namespace {
// Node-to-world transforms of the nodes being visited, innermost last.
std::vector<CCAffineTransform>& modelStack() {
    static std::vector<CCAffineTransform> s_stack;
    return s_stack;
}
} // namespace

void ccPushModelTransform(const CCAffineTransform& nodeToParent) {
    std::vector<CCAffineTransform>& stack = modelStack();
    // The node's points go through its own transform first, then through its parents'.
    stack.push_back(stack.empty() ? nodeToParent : CCAffineTransformConcat(nodeToParent, stack.back()));
}

void ccPopModelTransform() {
    std::vector<CCAffineTransform>& stack = modelStack();
    if (stack.empty()) {
        CCLOG("ccPopModelTransform: the transform stack is empty");
        return;
    }
    stack.pop_back();
}

const CCAffineTransform& ccCurrentModelTransform() {
    const std::vector<CCAffineTransform>& stack = modelStack();
    return stack.empty() ? CCAffineTransformIdentity : stack.back();
}

NS_CC_END
