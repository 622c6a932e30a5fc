// Plain value types shared by nodes and the render device: colours, vertices, blending, enums.
#ifndef ONETAP_ENGINE_BASE_CCTYPES_H
#define ONETAP_ENGINE_BASE_CCTYPES_H

#include <climits>

#include "base/CCGeometry.h"

// GL scalar names, as the GL headers define them (identical typedefs may be repeated).
typedef unsigned int GLenum;
typedef unsigned char GLubyte;
typedef int GLint;
typedef unsigned int GLuint;
typedef short GLshort;
typedef unsigned short GLushort;
typedef float GLfloat;
typedef int GLsizei;

// Blend factors with the GL values, so no GL header is needed.
#ifndef GL_ZERO
#define GL_ZERO 0
#endif
#ifndef GL_ONE
#define GL_ONE 1
#endif
#ifndef GL_SRC_COLOR
#define GL_SRC_COLOR 0x0300
#endif
#ifndef GL_ONE_MINUS_SRC_COLOR
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#endif
#ifndef GL_SRC_ALPHA
#define GL_SRC_ALPHA 0x0302
#endif
#ifndef GL_ONE_MINUS_SRC_ALPHA
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#endif
#ifndef GL_DST_ALPHA
#define GL_DST_ALPHA 0x0304
#endif
#ifndef GL_ONE_MINUS_DST_ALPHA
#define GL_ONE_MINUS_DST_ALPHA 0x0305
#endif
#ifndef GL_DST_COLOR
#define GL_DST_COLOR 0x0306
#endif
#ifndef GL_ONE_MINUS_DST_COLOR
#define GL_ONE_MINUS_DST_COLOR 0x0307
#endif

/** Default blend pair for premultiplied textures. */
#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

/** Repeat count meaning "forever" for scheduler timers. */
#define kCCRepeatForever (UINT_MAX - 1)

NS_CC_BEGIN

typedef float ccTime;

struct ccColor3B {
    GLubyte r;
    GLubyte g;
    GLubyte b;
};

struct ccColor4B {
    GLubyte r;
    GLubyte g;
    GLubyte b;
    GLubyte a;
};

struct ccColor4F {
    GLfloat r;
    GLfloat g;
    GLfloat b;
    GLfloat a;
};

inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) {
    ccColor3B c = {r, g, b};
    return c;
}
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte o) {
    ccColor4B c = {r, g, b, o};
    return c;
}
inline ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    ccColor4F c = {r, g, b, a};
    return c;
}
/** Opaque float colour from bytes (alpha 1). */
inline ccColor4F ccc4FFromccc3B(ccColor3B c) {
    return ccc4f(c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f);
}
inline ccColor4F ccc4FFromccc4B(ccColor4B c) {
    return ccc4f(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
}
/** Byte colour from floats in [0, 1] (truncated like the engine does). */
inline ccColor4B ccc4BFromccc4F(ccColor4F c) {
    return ccc4((GLubyte)(c.r * 255), (GLubyte)(c.g * 255), (GLubyte)(c.b * 255), (GLubyte)(c.a * 255));
}
inline bool ccc3BEqual(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
inline bool ccc4FEqual(const ccColor4F& a, const ccColor4F& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccBLUE = {0, 0, 255};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccMAGENTA = {255, 0, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccORANGE = {255, 127, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

struct ccVertex2F {
    GLfloat x;
    GLfloat y;
};

struct ccVertex3F {
    GLfloat x;
    GLfloat y;
    GLfloat z;
};

inline ccVertex2F vertex2(float x, float y) {
    ccVertex2F v = {x, y};
    return v;
}

struct ccTex2F {
    GLfloat u;
    GLfloat v;
};

inline ccTex2F tex2(float u, float v) {
    ccTex2F t = {u, v};
    return t;
}

/** One vertex as the render device takes it: position, colour, texture coordinate. */
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

/** Four corners of a textured quad. */
struct ccV2F_C4B_T2F_Quad {
    ccV2F_C4B_T2F bl; // bottom left
    ccV2F_C4B_T2F br; // bottom right
    ccV2F_C4B_T2F tl; // top left
    ccV2F_C4B_T2F tr; // top right
};

/** Texture coordinates of a quad's corners. */
struct ccT2F_Quad {
    ccTex2F bl;
    ccTex2F br;
    ccTex2F tl;
    ccTex2F tr;
};

struct ccBlendFunc {
    GLenum src; // source factor
    GLenum dst; // destination factor
};

/** Blending off: the source replaces the destination. */
static const ccBlendFunc kCCBlendFuncDisable = {GL_ONE, GL_ZERO};

enum CCTextAlignment {
    kCCTextAlignmentLeft,
    kCCTextAlignmentCenter,
    kCCTextAlignmentRight,
};
typedef CCTextAlignment ccTextAlignment;

enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop,
    kCCVerticalTextAlignmentCenter,
    kCCVerticalTextAlignmentBottom,
};
typedef CCVerticalTextAlignment ccVerticalTextAlignment;

enum CCTexture2DPixelFormat {
    kCCTexture2DPixelFormat_RGBA8888,
    kCCTexture2DPixelFormat_RGB888,
    kCCTexture2DPixelFormat_RGB565,
    kCCTexture2DPixelFormat_A8,
    kCCTexture2DPixelFormat_I8,
    kCCTexture2DPixelFormat_AI88,
    kCCTexture2DPixelFormat_RGBA4444,
    kCCTexture2DPixelFormat_RGB5A1,
    kCCTexture2DPixelFormat_PVRTC4,
    kCCTexture2DPixelFormat_PVRTC2,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
};

/** Default tag of nodes. */
enum { kCCNodeTagInvalid = -1 };
/** Default tag of actions. */
enum { kCCActionTagInvalid = -1 };
/** Update priority of the action manager: before everything else. */
enum { kCCPrioritySystem = INT_MIN };
/** Touch priority menus register with. */
enum { kCCMenuHandlerPriority = -128 };

NS_CC_END

#endif
