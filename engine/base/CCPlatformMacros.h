// Namespace, export and property macros shared by every engine and game header.
#ifndef ONETAP_ENGINE_BASE_CCPLATFORMMACROS_H
#define ONETAP_ENGINE_BASE_CCPLATFORMMACROS_H

#include <cstddef>

// Opens namespace cocos2d; every use must be closed by NS_CC_END.
#define NS_CC_BEGIN namespace cocos2d {
// Closes the namespace opened by NS_CC_BEGIN.
#define NS_CC_END }
// No trailing semicolon is included, so the user writes "USING_NS_CC;".
#define USING_NS_CC using namespace cocos2d

/** Symbol export marker; the engine is a static library, so it is empty. */
#define CC_DLL

// Casting to void marks the parameter as used, which silences unused-parameter warnings without
// generating code.
#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)
// The GCC and Clang attribute: any use of a declaration marked with it warns at compile time.
#define CC_DEPRECATED_ATTRIBUTE __attribute__((deprecated))
// Tells the compiler which argument is the printf format and where the variadic arguments begin,
// so mismatched arguments warn; CCLog uses (1, 2). For a non-static member function the implicit
// this counts as argument 1.
#define CC_FORMAT_PRINTF(formatPos, argPos) __attribute__((__format__(printf, formatPos, argPos)))

/** Protected member plus virtual getter and setter, both defined inline. */
#define CC_SYNTHESIZE(varType, varName, funName)                                                             \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual varType get##funName(void) const {                                                               \
        return varName;                                                                                      \
    }                                                                                                        \
    virtual void set##funName(varType var) {                                                                 \
        varName = var;                                                                                       \
    }

/** Protected member plus an inline virtual getter only. */
#define CC_SYNTHESIZE_READONLY(varType, varName, funName)                                                    \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual varType get##funName(void) const {                                                               \
        return varName;                                                                                      \
    }

/** Like CC_SYNTHESIZE with a const reference getter and setter argument. */
#define CC_SYNTHESIZE_PASS_BY_REF(varType, varName, funName)                                                 \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual const varType& get##funName(void) const {                                                        \
        return varName;                                                                                      \
    }                                                                                                        \
    virtual void set##funName(const varType& var) {                                                          \
        varName = var;                                                                                       \
    }

// Read-only form of CC_SYNTHESIZE_PASS_BY_REF: the getter returns a const reference to the member,
// so the caller sees later changes and must not keep the reference past the object's life. Like
// the other SYNTHESIZE macros it ends in public:, so declarations written after it are public, and
// the member gets no initialiser; the class constructor has to set it.
#define CC_SYNTHESIZE_READONLY_PASS_BY_REF(varType, varName, funName)                                        \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual const varType& get##funName(void) const {                                                        \
        return varName;                                                                                      \
    }

/** A CCObject pointer member: the setter retains the new value and releases the old one. */
#define CC_SYNTHESIZE_RETAIN(varType, varName, funName)                                                      \
private:                                                                                                     \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual varType get##funName(void) const {                                                               \
        return varName;                                                                                      \
    }                                                                                                        \
    virtual void set##funName(varType var) {                                                                 \
        if (varName != var) {                                                                                \
            CC_SAFE_RETAIN(var);                                                                             \
            CC_SAFE_RELEASE(varName);                                                                        \
            varName = var;                                                                                   \
        }                                                                                                    \
    }

/** Protected member plus virtual getter and setter declarations; the class defines them. */
#define CC_PROPERTY(varType, varName, funName)                                                               \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual varType get##funName(void);                                                                      \
    virtual void set##funName(varType var);

// Declares a protected member and a non-const virtual getter; the class must define get##funName
// itself, or the link fails once the getter is used.
#define CC_PROPERTY_READONLY(varType, varName, funName)                                                      \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual varType get##funName(void);

// The getter and setter take and return const references; unlike the SYNTHESIZE forms, both are
// only declared and must be defined by the class. The macro ends in public:, like the others.
#define CC_PROPERTY_PASS_BY_REF(varType, varName, funName)                                                   \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual const varType& get##funName(void);                                                               \
    virtual void set##funName(const varType& var);

// Read-only form of CC_PROPERTY_PASS_BY_REF: only the const reference getter is declared, and the
// class defines it.
#define CC_PROPERTY_READONLY_PASS_BY_REF(varType, varName, funName)                                          \
protected:                                                                                                   \
    varType varName;                                                                                         \
                                                                                                             \
public:                                                                                                      \
    virtual const varType& get##funName(void);

// The do { } while (0) wrapper makes the macro one statement, so it works after an if with a
// trailing semicolon. p appears twice, so pass a plain variable, not an expression with side
// effects. Setting it to NULL makes a second CC_SAFE_DELETE harmless, since delete of NULL does
// nothing.
#define CC_SAFE_DELETE(p)                                                                                    \
    do {                                                                                                     \
        delete (p);                                                                                          \
        (p) = NULL;                                                                                          \
    } while (0)
// For buffers made with new[], such as the one getFileData returns; plain delete on such a buffer
// is undefined behaviour.
#define CC_SAFE_DELETE_ARRAY(p)                                                                              \
    do {                                                                                                     \
        delete[](p);                                                                                         \
        (p) = NULL;                                                                                          \
    } while (0)
// For memory from malloc or realloc; does nothing when p is already NULL.
#define CC_SAFE_FREE(p)                                                                                      \
    do {                                                                                                     \
        if (p) {                                                                                             \
            free(p);                                                                                         \
            (p) = NULL;                                                                                      \
        }                                                                                                    \
    } while (0)
// Drops one reference but leaves p unchanged, so if that was the last reference p points to a
// deleted object; use CC_SAFE_RELEASE_NULL when the pointer is kept afterwards.
#define CC_SAFE_RELEASE(p)                                                                                   \
    do {                                                                                                     \
        if (p) {                                                                                             \
            (p)->release();                                                                                  \
        }                                                                                                    \
    } while (0)
// Releases and clears p, so later CC_SAFE_RELEASE or CC_SAFE_RELEASE_NULL calls on the same
// variable do nothing. Typical in destructors and before reassigning a retained member.
#define CC_SAFE_RELEASE_NULL(p)                                                                              \
    do {                                                                                                     \
        if (p) {                                                                                             \
            (p)->release();                                                                                  \
            (p) = NULL;                                                                                      \
        }                                                                                                    \
    } while (0)
// Adds one reference when p is non-NULL; each call must be balanced by one release, as in the
// CC_SYNTHESIZE_RETAIN setter, which retains the new value before releasing the old one.
#define CC_SAFE_RETAIN(p)                                                                                    \
    do {                                                                                                     \
        if (p) {                                                                                             \
            (p)->retain();                                                                                   \
        }                                                                                                    \
    } while (0)
// Expands to a bare "if (cond) break", so it must sit inside a loop, typically a do { } while (0)
// block used to bail out of a setup sequence at the first failed step; the caller supplies the
// semicolon.
#define CC_BREAK_IF(cond)                                                                                    \
    if (cond)                                                                                                \
    break

#endif
