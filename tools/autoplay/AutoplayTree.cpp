/*
 * Serializes a cocos2d node and everything under it into one compact JSON object using rapidjson.
 * nodeTreeJson creates a single Writer over a StringBuffer and passes it to writeNode. writeNode
 * writes each node's class, tag, z-order and transform. It adds opacity and colour, text, or
 * sprite image fields only when the node implements the matching interface, then recurses into the
 * children. writeNodeTree saves that string to a file and reports any failure on stderr.
 */
#include "tools/autoplay/AutoplayTree.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <typeinfo>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "render/CCSpriteFrameCache.h"
#include "render/CCTextureCache.h"

USING_NS_CC;

namespace {

typedef rapidjson::Writer<rapidjson::StringBuffer> JsonWriter;

// Writes the key and then a two-element array, for example "position":[10.0,20.0].
void writePair(JsonWriter& json, const char* key, float first, float second) {
    json.Key(key);
    json.StartArray();
    json.Double(first);
    json.Double(second);
    json.EndArray();
}

/** The bare file name of a cached image's full path. */
std::string imageName(CCTexture2D* texture) {
    const std::string path = CCTextureCache::sharedTextureCache()->keyForTexture(texture);
    const size_t slash = path.find_last_of('/');
    // A key with no slash is returned whole. An empty key gives an empty name, so writeSprite
    // leaves out "image".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void writeSprite(JsonWriter& json, CCSprite* sprite) {
    CCTexture2D* texture = sprite->getTexture();
    const std::string frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->nameOfFrameShowing(texture, sprite->getTextureRect());
    // Fields with empty values are left out rather than written as empty strings.
    if (!frame.empty()) {
        json.Key("frame");
        json.String(frame.c_str());
    }
    const std::string image = imageName(texture);
    if (!image.empty()) {
        json.Key("image");
        json.String(image.c_str());
    }
}

void writeNode(JsonWriter& json, CCNode* node) {
    json.StartObject();
    json.Key("class");
    json.String(autoplayClassName(node).c_str());
    json.Key("tag");
    json.Int(node->getTag());
    json.Key("z");
    json.Int(node->getZOrder());
    writePair(json, "position", node->getPositionX(), node->getPositionY());
    writePair(json, "anchor", node->getAnchorPoint().x, node->getAnchorPoint().y);
    writePair(json, "size", node->getContentSize().width, node->getContentSize().height);
    writePair(json, "scale", node->getScaleX(), node->getScaleY());
    json.Key("rotation");
    json.Double(node->getRotation());
    json.Key("visible");
    json.Bool(node->isVisible());
    // Only nodes that implement the protocol get "opacity" and "color"; for any other node these
    // keys are absent.
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) {
        json.Key("opacity");
        json.Int(rgba->getOpacity());
        const ccColor3B& colour = rgba->getColor();
        json.Key("color");
        json.StartArray();
        json.Int(colour.r);
        json.Int(colour.g);
        json.Int(colour.b);
        json.EndArray();
    }
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(node)) {
        const char* text = label->getString();
        json.Key("text");
        // A null string is written as "", so "text" always holds a string.
        json.String(text ? text : "");
    }
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
        writeSprite(json, sprite);
    CCArray* children = node->getChildren();
    if (children && children->count() > 0) {
        // The children are sorted in place before they are walked, so the array follows drawing
        // order. The count is read again on each pass of the loop.
        node->sortAllChildren();
        json.Key("children");
        json.StartArray();
        for (unsigned int i = 0; i < children->count(); ++i)
            writeNode(json, static_cast<CCNode*>(children->objectAtIndex(i)));
        json.EndArray();
    }
    json.EndObject();
}

} // namespace

std::string autoplayClassName(CCObject* object) {
    if (!object)
        return std::string();
    int status = 0;
    // Because CCObject is polymorphic, typeid of the dereferenced pointer gives the dynamic type.
    // The demangled buffer is malloc'd by the ABI call and freed below. On failure the mangled
    // name is used instead.
    char* name = abi::__cxa_demangle(typeid(*object).name(), NULL, NULL, &status);
    const std::string result = status == 0 && name ? name : typeid(*object).name();
    std::free(name);
    return result;
}

std::string nodeTreeJson(CCNode* node) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    // A null node is written as the JSON literal null.
    if (node)
        writeNode(json, node);
    else
        json.Null();
    return buffer.GetString();
}

bool writeNodeTree(CCNode* node, const std::string& file) {
    std::ofstream out(file, std::ios::trunc);
    out << nodeTreeJson(node) << '\n';
    // If the file cannot be opened, the stream is left failed, so this branch returns false.
    if (!out) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}
