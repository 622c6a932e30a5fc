// Layout parameters a widget can carry: margins and alignment. They are data only; nothing here
// moves a widget.
#ifndef ONETAP_ENGINE_EXTENSIONS_UI_UILAYOUTPARAMETER_H
#define ONETAP_ENGINE_EXTENSIONS_UI_UILAYOUTPARAMETER_H

#include <string>

#include "base/CCObject.h"

NS_CC_BEGIN
namespace ui {

/** Space kept around a widget, in points. */
class Margin {
public:
    float left, top, right, bottom;

    Margin() : left(0), top(0), right(0), bottom(0) {}
    Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    void setMargin(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    bool equals(const Margin& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

typedef enum {
    LAYOUT_PARAMETER_NONE,
    LAYOUT_PARAMETER_LINEAR,
    LAYOUT_PARAMETER_RELATIVE,
} LayoutParameterType;

/** Base parameter: a margin. */
class LayoutParameter : public CCObject {
public:
    LayoutParameter() : m_eLayoutParameterType(LAYOUT_PARAMETER_NONE) {}
    virtual ~LayoutParameter() {}

    static LayoutParameter* create();

    void setMargin(const Margin& margin) { m_margin = margin; }
    const Margin& getMargin() const { return m_margin; }
    LayoutParameterType getLayoutType() const { return m_eLayoutParameterType; }

protected:
    Margin m_margin;                            // space around the widget
    LayoutParameterType m_eLayoutParameterType; // which subclass this is
};

typedef enum {
    LINEAR_GRAVITY_NONE,
    LINEAR_GRAVITY_LEFT,
    LINEAR_GRAVITY_TOP,
    LINEAR_GRAVITY_RIGHT,
    LINEAR_GRAVITY_BOTTOM,
    LINEAR_GRAVITY_CENTER_VERTICAL,
    LINEAR_GRAVITY_CENTER_HORIZONTAL,
} LinearGravity;

/** Parameter for a linear layout: a margin and a gravity. */
class LinearLayoutParameter : public LayoutParameter {
public:
    LinearLayoutParameter() : m_eLinearGravity(LINEAR_GRAVITY_NONE) {
        m_eLayoutParameterType = LAYOUT_PARAMETER_LINEAR;
    }
    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity) { m_eLinearGravity = gravity; }
    LinearGravity getGravity() const { return m_eLinearGravity; }

protected:
    LinearGravity m_eLinearGravity; // alignment across the layout direction
};

typedef enum {
    RELATIVE_ALIGN_NONE,
    RELATIVE_ALIGN_PARENT_TOP_LEFT,
    RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL,
    RELATIVE_ALIGN_PARENT_TOP_RIGHT,
    RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL,
    RELATIVE_CENTER_IN_PARENT,
    RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL,
    RELATIVE_ALIGN_PARENT_LEFT_BOTTOM,
    RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL,
    RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM,
    RELATIVE_LOCATION_ABOVE_LEFTALIGN,
    RELATIVE_LOCATION_ABOVE_CENTER,
    RELATIVE_LOCATION_ABOVE_RIGHTALIGN,
    RELATIVE_LOCATION_LEFT_OF_TOPALIGN,
    RELATIVE_LOCATION_LEFT_OF_CENTER,
    RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN,
    RELATIVE_LOCATION_RIGHT_OF_TOPALIGN,
    RELATIVE_LOCATION_RIGHT_OF_CENTER,
    RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN,
    RELATIVE_LOCATION_BELOW_LEFTALIGN,
    RELATIVE_LOCATION_BELOW_CENTER,
    RELATIVE_LOCATION_BELOW_RIGHTALIGN,
} RelativeAlign;

/** Parameter for a relative layout: a margin, an alignment and names to align to. */
class RelativeLayoutParameter : public LayoutParameter {
public:
    RelativeLayoutParameter() : m_eRelativeAlign(RELATIVE_ALIGN_NONE) {
        m_eLayoutParameterType = LAYOUT_PARAMETER_RELATIVE;
    }
    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align) { m_eRelativeAlign = align; }
    RelativeAlign getAlign() const { return m_eRelativeAlign; }
    /** Name of the widget this one is placed against. */
    void setRelativeToWidgetName(const char* name) { m_sRelativeWidgetName = name ? name : ""; }
    const char* getRelativeToWidgetName() const { return m_sRelativeWidgetName.c_str(); }
    /** This widget's own name for others to refer to. */
    void setRelativeName(const char* name) { m_sRelativeLayoutName = name ? name : ""; }
    const char* getRelativeName() const { return m_sRelativeLayoutName.c_str(); }

protected:
    RelativeAlign m_eRelativeAlign;    // where to place the widget
    std::string m_sRelativeWidgetName; // widget placed against
    std::string m_sRelativeLayoutName; // own name
};

} // namespace ui
NS_CC_END

#endif
