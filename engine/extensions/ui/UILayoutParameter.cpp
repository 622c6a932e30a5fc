/*
 * Each create returns an autoreleased object with no init step and cannot fail; retain the result
 * to keep it past the current autorelease pool drain.
 */
#include "extensions/ui/UILayoutParameter.h"

NS_CC_BEGIN
namespace ui {

LayoutParameter* LayoutParameter::create() {
    LayoutParameter* parameter = new LayoutParameter();
    parameter->autorelease();
    return parameter;
}

LinearLayoutParameter* LinearLayoutParameter::create() {
    LinearLayoutParameter* parameter = new LinearLayoutParameter();
    parameter->autorelease();
    return parameter;
}

RelativeLayoutParameter* RelativeLayoutParameter::create() {
    RelativeLayoutParameter* parameter = new RelativeLayoutParameter();
    parameter->autorelease();
    return parameter;
}

} // namespace ui
NS_CC_END
