/*
 * Encodes RGB frames as H.264 in MP4 or VP9 in WebM through FFmpeg, sending the muxer's bytes to
 * an OutputFile. The calls go open, add for each frame in playing order, then finish. add flips
 * and pads a picture, converts it to YUV and passes it to encode, which moves whatever packets are
 * ready into the muxer; those bytes come back through writePacket and seekFile. finish drains the
 * encoder, completes the container and only then publishes the file. When a step fails, the FFmpeg
 * objects stay until the destructor releases them.
 */
#include "still/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

constexpr int ioBufferSize = 1 << 16;

// FFmpeg learns only that the write failed, as EIO; the methods below ask file_.finish for the
// actual cause.
int writePacket(void* opaque, std::uint8_t* data, int size) {  // FFmpeg 5 passes a non-const buffer
    OutputFile* file = static_cast<OutputFile*>(opaque);
    return file->write(data, static_cast<std::size_t>(size)) ? size : AVERROR(EIO);
}

// With the AVSEEK_FORCE flag masked off, whence is a plain SEEK_SET, SEEK_CUR or SEEK_END.
std::int64_t seekFile(void* opaque, std::int64_t offset, int whence) {
    OutputFile* file = static_cast<OutputFile*>(opaque);
    if (whence & AVSEEK_SIZE) return -1;  // not known while writing; the muxer does without
    const long long at = file->seek(offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(ESPIPE) : at;
}

}  // namespace

// Quality runs against the rate factor, where 0 is best: quality 75 gives 51 x 25 / 100 = 12.75,
// so 13 for H.264, and 15.75, so 16, for VP9. Values outside 0 to 100 are clamped.
int VideoFile::constantRateFactor(Codec codec, int quality) {
    const int top = codec == H264 ? 51 : 63;
    const int q = std::clamp(quality, 0, 100);
    return static_cast<int>(std::lround(top * (100 - q) / 100.0));
}

// H.264 in yuv420p stores colour at half size both ways and needs even sides, so 641 becomes 642
// and 640 stays.
int VideoFile::codedSide(Codec codec, int side) { return codec == H264 ? side + side % 2 : side; }

VideoFile::VideoFile(std::string path, Codec codec, int width, int height, int quality, int numerator,
                     int denominator)
    : codec_(codec),
      width_(width),
      height_(height),
      codedWidth_(codedSide(codec, width)),
      codedHeight_(codedSide(codec, height)),
      quality_(quality < 0 ? defaultQuality : quality),
      numerator_(numerator),
      denominator_(denominator),
      file_(std::move(path)) {}

VideoFile::~VideoFile() { release(); }

// Can run twice, as it does when the destructor follows finish: the pointers it frees are nulled,
// and a null encoder_ makes add and finish refuse. stream_ belongs to format_ and goes with it.
// The custom io_ does not, so it is freed here, its buffer taken from io_ because FFmpeg may have
// replaced the one allocated in open.
void VideoFile::release() {
    if (convert_) sws_freeContext(convert_);
    convert_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&encoder_);
    if (format_) avformat_free_context(format_);
    format_ = nullptr;
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

std::string VideoFile::libraryError(const std::string& what, int code) const {
    char text[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, text, sizeof text);
    return what + ": " + text;
}

bool VideoFile::open(std::string* error) {
    av_log_set_level(AV_LOG_ERROR);
    const char* encoderName = codec_ == H264 ? "libx264" : "libvpx-vp9";
    // Chosen by name, since the options set below, such as crf and preset, are those of these
    // particular encoders.
    const AVCodec* codec = avcodec_find_encoder_by_name(encoderName);
    if (!codec) {
        *error = std::string("cannot encode the video: this FFmpeg has no ") + encoderName + " encoder";
        return false;
    }
    if (!file_.open(error)) return false;
    // A seek to the current position moves nothing but fails on a pipe, which settles both the I/O
    // callbacks and the MP4 layout below.
    const bool seekable = file_.seek(0, SEEK_CUR) >= 0;
    const char* container = codec_ == H264 ? "mp4" : "webm";
    int status = avformat_alloc_output_context2(&format_, nullptr, container, nullptr);
    if (status < 0 || !format_) return (*error = libraryError("cannot make the " + std::string(container) + " file", status)), false;

    std::uint8_t* buffer = static_cast<std::uint8_t*>(av_malloc(ioBufferSize));
    io_ = buffer ? avio_alloc_context(buffer, ioBufferSize, 1, &file_, nullptr, writePacket,
                                      seekable ? seekFile : nullptr)
                 : nullptr;
    if (!io_) {
        // Without a context the buffer still belongs to this method; av_free accepts null.
        av_free(buffer);
        *error = "cannot encode the video: out of memory";
        return false;
    }
    io_->seekable = seekable ? AVIO_SEEKABLE_NORMAL : 0;
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;

    encoder_ = avcodec_alloc_context3(codec);
    stream_ = avformat_new_stream(format_, nullptr);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!encoder_ || !stream_ || !frame_ || !packet_) {
        *error = "cannot encode the video: out of memory";
        return false;
    }
    encoder_->width = codedWidth_;
    encoder_->height = codedHeight_;
    encoder_->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a pts is simply a frame number: 30000/1001 frames a second gives a
    // tick of 1001/30000 s.
    encoder_->time_base = AVRational{denominator_, numerator_};
    encoder_->framerate = AVRational{numerator_, denominator_};
    encoder_->sample_aspect_ratio = AVRational{1, 1};
    encoder_->color_primaries = AVCOL_PRI_BT709;
    encoder_->color_trc = AVCOL_TRC_BT709;
    encoder_->colorspace = AVCOL_SPC_BT709;
    encoder_->color_range = AVCOL_RANGE_MPEG;
    // A key frame every 5 s or so, for seeking in a page's player.
    encoder_->gop_size = std::max(1, static_cast<int>(std::lround(5.0 * numerator_ / denominator_)));
    // Such containers keep the codec's headers once, up front, not in the stream. The flag must be
    // set before avcodec_open2, which produces them.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) encoder_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    encoder_->thread_count = 0;  // the encoder's own threads, as many as it finds cores for
    const std::string crf = std::to_string(constantRateFactor(codec_, quality_));
    if (codec_ == H264) {
        av_opt_set(encoder_->priv_data, "crf", crf.c_str(), 0);
        av_opt_set(encoder_->priv_data, "preset", "slow", 0);
        // Smooth shading and flat background: the animation tuning spends fewer bits on them.
        av_opt_set(encoder_->priv_data, "tune", "animation", 0);
    } else {
        encoder_->bit_rate = 0;  // constant quality
        av_opt_set(encoder_->priv_data, "crf", crf.c_str(), 0);
        av_opt_set(encoder_->priv_data, "deadline", "good", 0);
        av_opt_set(encoder_->priv_data, "cpu-used", "2", 0);
        av_opt_set(encoder_->priv_data, "row-mt", "1", 0);
    }
    status = avcodec_open2(encoder_, codec, nullptr);
    if (status < 0) return (*error = libraryError("cannot start the " + std::string(encoderName) + " encoder", status)), false;
    // Copied after opening, when the encoder's header data exists for the muxer to store.
    status = avcodec_parameters_from_context(stream_->codecpar, encoder_);
    if (status < 0) return (*error = libraryError("cannot encode the video", status)), false;
    // Only a request: avformat_write_header may pick another time base, which is why encode
    // rescales each packet.
    stream_->time_base = encoder_->time_base;
    stream_->avg_frame_rate = encoder_->framerate;

    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = codedWidth_;
    frame_->height = codedHeight_;
    frame_->color_primaries = AVCOL_PRI_BT709;
    frame_->color_trc = AVCOL_TRC_BT709;
    frame_->colorspace = AVCOL_SPC_BT709;
    frame_->color_range = AVCOL_RANGE_MPEG;
    // Allocates the planes from the format and size set above, so those come first.
    status = av_frame_get_buffer(frame_, 0);
    if (status < 0) return (*error = libraryError("cannot encode the video", status)), false;

    // Both sizes are equal; only the pixel format changes.
    convert_ = sws_getContext(codedWidth_, codedHeight_, AV_PIX_FMT_RGB24, codedWidth_, codedHeight_,
                              AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!convert_) {
        *error = "cannot encode the video: no conversion from RGB to yuv420p";
        return false;
    }
    // Full-range RGB in, BT.709 limited-range YUV out.
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // The 1 and 0 are the source's full and the target's limited range, so white 255 becomes luma
    // 235. The coefficients must match the BT.709 tags on the encoder, or players would show
    // shifted colours. Brightness stays 0, and 1 << 16 is 1.0 for contrast and saturation.
    sws_setColorspaceDetails(convert_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);

    AVDictionary* muxOptions = nullptr;
    // A file that cannot seek back gets its index up front, in fragments.
    if (codec_ == H264 && !seekable) av_dict_set(&muxOptions, "movflags", "frag_keyframe+empty_moov", 0);
    status = avformat_write_header(format_, &muxOptions);
    av_dict_free(&muxOptions);
    if (status < 0) {
        std::string why;
        // If the file itself failed, its message says more than FFmpeg's code, so it is asked
        // first.
        if (!file_.finish(&why)) return (*error = why), false;
        return (*error = libraryError("cannot write the video's header", status)), false;
    }
    padded_.assign(static_cast<std::size_t>(codedWidth_) * codedHeight_ * 3, 0);
    return true;
}

// Sends one frame and writes all packets that are ready, possibly none, since the encoder holds
// frames back to look ahead and reorder. A null frame starts the final drain. EAGAIN means it
// wants another frame, AVERROR_EOF that the drain is complete; both are success.
bool VideoFile::encode(AVFrame* frame, std::string* error) {
    int status = avcodec_send_frame(encoder_, frame);
    if (status < 0) return (*error = libraryError("cannot encode the video", status)), false;
    for (;;) {
        status = avcodec_receive_packet(encoder_, packet_);
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
        if (status < 0) return (*error = libraryError("cannot encode the video", status)), false;
        // From frame numbers to the muxer's ticks: WebM counts milliseconds, so pts 3 at 30 frames
        // a second becomes 100.
        av_packet_rescale_ts(packet_, encoder_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        status = av_interleaved_write_frame(format_, packet_);
        av_packet_unref(packet_);
        if (status < 0) {
            if (!file_.finish(error)) return false;  // the write's own cause
            return (*error = libraryError("cannot write the video", status)), false;
        }
    }
}

// The frame number is ignored: a frame's time comes from how many were added before it, so the
// order of calls is the order of play.
bool VideoFile::add(int /*k*/, const std::vector<std::uint8_t>& rgbBottomUp, std::string* error) {
    if (!encoder_ || rgbBottomUp.size() < static_cast<std::size_t>(width_) * height_ * 3) {
        *error = "cannot encode the video: it is not open";
        return false;
    }
    // Top-down at the coded size; a padding column or row repeats the picture's last.
    const std::size_t in = static_cast<std::size_t>(width_) * 3;
    const std::size_t out = static_cast<std::size_t>(codedWidth_) * 3;
    // With height 5 coded as 6, y 0 reads source row 4, the top of the bottom-up picture, y 4
    // reads row 0, and y 5 is held at row 0 again.
    for (int y = 0; y < codedHeight_; ++y) {
        const int source = height_ - 1 - std::min(y, height_ - 1);
        std::uint8_t* row = padded_.data() + y * out;
        std::copy_n(rgbBottomUp.data() + source * in, in, row);
        for (int x = width_; x < codedWidth_; ++x) std::copy_n(row + (width_ - 1) * 3, 3, row + x * 3);
    }
    // The encoder may still hold the previous picture's buffers; this gives the frame its own copy
    // before sws_scale overwrites them.
    int status = av_frame_make_writable(frame_);
    if (status < 0) return (*error = libraryError("cannot encode the video", status)), false;
    const std::uint8_t* planes[1] = {padded_.data()};
    const int strides[1] = {static_cast<int>(out)};
    sws_scale(convert_, planes, strides, 0, codedHeight_, frame_->data, frame_->linesize);
    frame_->pts = frames_++;
    return encode(frame_, error);
}

bool VideoFile::finish(std::string* error) {
    if (!encoder_) {
        *error = "cannot encode the video: it is not open";
        return false;
    }
    // Frames the encoder still holds must reach the muxer before the trailer closes the container.
    if (!encode(nullptr, error)) return false;
    const int status = av_write_trailer(format_);
    // Pushes what is left in the I/O buffer through writePacket while io_ and file_ are both still
    // there.
    avio_flush(io_);
    if (status < 0) {
        if (!file_.finish(error)) return false;
        *error = libraryError("cannot write the video", status);
        return false;
    }
    release();
    // publish runs only if finishing the file succeeded.
    return file_.finish(error) && file_.publish(error);
}
