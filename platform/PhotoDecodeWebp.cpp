// WebP through libwebp, reduced by the decoder's own scaler straight into the photo's pixels. The data is
// fed to the incremental decoder a slice at a time, so that a stop is seen between slices.
#include "platform/PhotoDecoders.h"

#include <algorithm>

#include <webp/decode.h>

#include "platform/PhotoRows.h"

namespace {

// Bytes added per WebPIUpdate call. 1 << 18 is 262144, so a 1,000,000-byte file reaches the
// decoder in four steps, with a stop check before each.
const size_t s_slice = 1 << 18;

// The library reports a file that ends early as NOT_ENOUGH_DATA, so that case maps to CutShort;
// every other failure counts as Damaged.
PhotoFault faultOf(VP8StatusCode status) {
    return status == VP8_STATUS_NOT_ENOUGH_DATA ? PhotoFault::CutShort : PhotoFault::Damaged;
}

// Decodes data as config asks, slice by slice; VP8_STATUS_USER_ABORT once the request's stop is set.
VP8StatusCode decodeInSlices(const unsigned char* data, size_t size, const PhotoDecodeRequest& request,
                             WebPDecoderConfig& config) {
    WebPIDecoder* decoder = WebPIDecode(NULL, 0, &config);
    if (!decoder)
        return VP8_STATUS_OUT_OF_MEMORY;
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    // Each pass hands the decoder the whole prefix data[0, fed), not only the new slice. The loop
    // ends once the decoder leaves SUSPENDED or every byte has been fed.
    for (size_t fed = 0; status == VP8_STATUS_SUSPENDED && fed < size;) {
        if (photoStopped(request.stop)) {
            status = VP8_STATUS_USER_ABORT;
            break;
        }
        fed = std::min(size, fed + s_slice);
        status = WebPIUpdate(decoder, data, fed);
    }
    WebPIDelete(decoder);
    // Still SUSPENDED after the last byte means the image needed more data than the file holds. It
    // is reported as NOT_ENOUGH_DATA, which faultOf turns into CutShort.
    return status == VP8_STATUS_SUSPENDED ? VP8_STATUS_NOT_ENOUGH_DATA : status;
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
    if (config.input.has_animation) {
        problem.fault = PhotoFault::Animated;
        return false;
    }
    if (photoOverBounds(request, config.input.width, config.input.height, problem))
        return false;
    int width = 0, height = 0;
    // Example: 4000 x 3000 with reduceTo 1000 gives 1000 x 750, which turns on the decoder's
    // scaler. At full size the scaling options are left off.
    reducedPhotoSize(config.input.width, config.input.height, request.reduceTo, width, height);
    if (width != config.input.width || height != config.input.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    image.width = width;
    image.height = height;
    allocatePhotoPixels(image);
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    // The decoder writes straight into image's pixels with a stride of width * 4 bytes, bounded by
    // the buffer's full size.
    config.output.u.RGBA.rgba = image.rgba.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = image.rgba.size();
    status = decodeInSlices(data, size, request, config);
    WebPFreeDecBuffer(&config.output);
    // A stop is checked before the other statuses, so it ends as Stopped rather than as a fault.
    if (status == VP8_STATUS_USER_ABORT) {
        problem.fault = PhotoFault::Stopped;
        return false;
    }
    if (status != VP8_STATUS_OK) {
        problem.fault = faultOf(status);
        return false;
    }
    return true;
}
