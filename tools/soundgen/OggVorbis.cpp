/*
 * Encodes a track in memory: samples go into the Vorbis analysis buffer, come out as blocks, then
 * packets, then Ogg pages whose bytes are added to the output. The codec states build on one
 * another, so they are set up in order and cleared in reverse.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace soundgen {

namespace {

// The page only points into the stream's own memory, so its bytes are copied before the stream is
// used again.
void Append(std::vector<unsigned char>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

bool EncodeOggVorbis(const Track& track, float quality, std::vector<unsigned char>& out, std::string& error) {
    const int channels = track.channels();
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, kRate, quality) != 0) {
        // Only info exists at this point, so it is all there is to release, and out is still
        // untouched.
        vorbis_info_clear(&info);
        error = "the Vorbis encoder takes no " + std::to_string(channels) + "-channel track at this quality";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    // A fixed stream serial number keeps the file the same from run to run.
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x54484f50);

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces the three headers out even when they do not fill a page, so the audio begins
    // on a fresh page as the Vorbis mapping requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    const std::vector<float>& samples = track.samples();
    const long frames = static_cast<long>(track.frames());
    constexpr long kChunk = 4096;
    bool ended = false;
    // The end-of-stream page stops the loop, not the sample count: 10000 frames go in as 4096,
    // 4096 and 1808, then a pass with n at 0 signals the end and drains the rest. An empty track
    // starts with that pass.
    for (long at = 0; !ended;) {
        const long n = std::min(kChunk, frames - at);
        if (n > 0) {
            // The encoder wants one array per channel while the track is interleaved: in stereo,
            // frame 2 of channel 1 is sample 5.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[static_cast<std::size_t>((at + i) * channels + c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate layer hands the packets out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

} // namespace soundgen
