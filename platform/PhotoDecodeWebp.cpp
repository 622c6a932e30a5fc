// WebP through libwebp, reduced by the decoder's own scaler straight into the photo's pixels.
#include "platform/PhotoDecoders.h"

#include <webp/decode.h>

#include "platform/PhotoRows.h"

namespace {

PhotoFault faultOf(VP8StatusCode status) {
    return status == VP8_STATUS_NOT_ENOUGH_DATA ? PhotoFault::CutShort : PhotoFault::Damaged;
}

} // namespace

bool decodeWebp(const unsigned char* data, size_t size, const PhotoDecodeRequest& request, PhotoImage& image,
                PhotoProblem& problem) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        problem.fault = PhotoFault::Damaged;
        return false;
    }
    VP8StatusCode status = WebPGetFeatures(data, size, &config.input);
    if (status != VP8_STATUS_OK) {
        problem.fault = faultOf(status);
        return false;
    }
    if (photoOverBounds(request, config.input.width, config.input.height, problem))
        return false;
    int width = 0, height = 0;
    reducedPhotoSize(config.input.width, config.input.height, request.reduceTo, width, height);
    if (width != config.input.width || height != config.input.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.rgba.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = image.rgba.size();
    status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        problem.fault = faultOf(status);
        return false;
    }
    return true;
}
