/*
 * Turns text embedded in property lists back into bytes: ccBase64Decode undoes base64, and
 * ccInflateMemory expands gzip or zlib data up to an output limit set by the caller.
 */
#include "effects/ccEmbeddedData.h"

#include <zlib.h>

NS_CC_BEGIN

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

bool ccBase64Decode(const std::string& text, std::vector<unsigned char>& out) {
    out.clear();
    unsigned int bits = 0;
    int bitCount = 0;
    bool padding = false;
    // Each character adds six bits, and a byte leaves each time eight are ready, so four
    // characters give three bytes. Only the low bits are read, so high bits shifted out of bits do
    // no harm.
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (c == '=') {
            // An '=' marks the end: a data character after it fails the decode, while whitespace
            // and further '=' do not.
            padding = true;
            continue;
        }
        int value = base64Value(c);
        if (value < 0 || padding) {
            return false;
        }
        bits = (bits << 6) | static_cast<unsigned int>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<unsigned char>((bits >> bitCount) & 0xFF));
        }
    }
    // Input that yields no byte at all (empty, whitespace only or padding only) counts as failure.
    return !out.empty();
}

bool ccInflateMemory(const std::vector<unsigned char>& in, std::vector<unsigned char>& out, size_t maxOut) {
    out.clear();
    if (in.empty()) {
        return false;
    }
    z_stream stream = {};
    // NOTE: window bits 15 + 32 lets zlib detect a gzip or a zlib header by itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    unsigned char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // out.size() never exceeds maxOut, so the subtraction cannot wrap. With maxOut 1000 and
        // 990 bytes already out, a 16-byte chunk fails the call.
        if (produced > maxOut - out.size()) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // Input used up while the output chunk still had room means the stream stopped short, so
        // the loop ends with a failure status.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_BUF_ERROR; // input ended before the stream did
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

NS_CC_END
