// Encoding an image in memory as the file it is to be saved as, so that the bytes can be written with
// every step checked (ccReplaceFile) or kept.
#ifndef ONETAP_ENGINE_RENDER_CCIMAGEENCODE_H
#define ONETAP_ENGINE_RENDER_CCIMAGEENCODE_H

#include <string>

#include "base/CCPlatformMacros.h"

NS_CC_BEGIN

class CCImage;

/**
 * The bytes CCImage::saveToFile(pszFilePath, bIsToRGB) writes: a PNG or a JPEG by the path's extension,
 * without alpha when bIsToRGB. False (with a log line, encoded empty) for no image, another extension
 * or a failed encode.
 */
bool ccEncodeImage(CCImage* image, const char* pszFilePath, bool bIsToRGB, std::string& encoded);

NS_CC_END

#endif
