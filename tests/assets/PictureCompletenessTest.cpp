/*
 * Tests the completeness checks for JPEG, BMP and GIF files against byte skeletons built here
 * rather than real pictures. JPEG files are cut at every length and varied in structure: fill
 * bytes, stray bytes, segment lengths that lie, and an end marker hidden inside a segment. Bitmaps
 * are tried short, top-down, with sizes that overflow and with run-length coding. GIF cases check
 * that the first frame alone decides the answer.
 */
#include "BitmapBuilder.h"
#include "assets/PictureCompleteness.h"

#include <gtest/gtest.h>

namespace {

// A JPEG's skeleton: the markers and segments a decoder walks through. The
// scan data holds stuffed zeros (FF 00) and a restart marker, which do not
// end it.
Bytes segment(std::uint8_t marker, std::size_t payload, std::uint8_t fill = 0x11) {
    // The length field counts its own two bytes but not the marker, big-endian. A payload of 14
    // gives FF E0 00 10 followed by 14 fill bytes, 18 bytes in all.
    Bytes s(payload + 4, fill);
    s[0] = 0xFF;
    s[1] = marker;
    s[2] = std::uint8_t((payload + 2) >> 8);
    s[3] = std::uint8_t(payload + 2);
    return s;
}

Bytes scanData() { return {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0x78, 0xFF, 0x00}; }

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Bytes soi = {0xFF, 0xD8}, eoi = {0xFF, 0xD9};

// In JPEG's marker codes this is: start, application segment (E0), quantization table (DB),
// baseline frame (C0), Huffman table (C4), start of scan (DA), the scan data, and end.
Bytes baseline() {
    return join({soi, segment(0xE0, 14), segment(0xDB, 65), segment(0xC0, 15), segment(0xC4, 30),
                 segment(0xDA, 10), scanData(), eoi});
}

Bytes progressive() {
    return join({soi, segment(0xC2, 15), segment(0xC4, 20), segment(0xDA, 10), scanData(),
                 segment(0xC4, 20), segment(0xDA, 10), scanData(), eoi});
}

}  // namespace

TEST(JpegCompletenessTest, EveryCutIsFoundInBaselineAndProgressiveFiles) {
    for (const Bytes& whole : {baseline(), progressive()}) {
        EXPECT_TRUE(jpegIsComplete(whole));
        // Every strict prefix loses at least the final D9, so none may count as complete.
        for (std::size_t keep = 0; keep < whole.size(); ++keep)
            EXPECT_FALSE(jpegIsComplete(std::span(whole).first(keep))) << "cut at " << keep;
    }
}

TEST(JpegCompletenessTest, StructureCases) {
    // A thumbnail's end marker inside an EXIF segment does not count.
    Bytes thumbnail = segment(0xE1, 12);
    // The payload starts at byte 4, so FF D9 lands inside the EXIF data. The checker has to skip
    // the segment by its length, and the scan that follows has no end marker.
    thumbnail[10] = 0xFF;
    thumbnail[11] = 0xD9;
    struct Case {
        const char* name;
        Bytes file;
        bool complete;
    };
    const Case cases[] = {
        {"data after the end (a phone's appended video)", join({baseline(), Bytes(100, 0x42)}), true},
        {"fill bytes before markers", join({soi, {0xFF, 0xFF}, segment(0xE0, 4), {0xFF, 0xFF, 0xFF}, eoi}), true},
        {"stray bytes between segments", join({soi, {0x00, 0x17}, segment(0xE0, 4), eoi}), true},
        {"thumbnail only", join({soi, thumbnail, segment(0xDA, 10), scanData()}), false},
        {"no start marker", join({segment(0xE0, 4), eoi}), false},
        {"segment longer than the file", join({soi, {0xFF, 0xE0, 0xFF, 0xF0}, eoi}), false},
        {"segment length below 2", join({soi, {0xFF, 0xE0, 0x00, 0x01}, eoi}), false},
        {"scan ending in fill bytes", join({soi, segment(0xDA, 4), {0x12, 0xFF, 0xFF}}), false},
        {"only an end marker after the start", join({soi, eoi}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(jpegIsComplete(c.file), c.complete) << c.name;
}

TEST(BitmapCompletenessTest, UncompressedBitmapsMustHoldAllTheirRows) {
    const Bytes file = makeTrueColourBitmap(7, 5, 24, [](int, int) { return Rgb{1, 2, 3}; });
    EXPECT_FALSE(bitmapIsCutShort(file));
    // Starting at 54 keeps the 54-byte header whole. Rows are padded to 4 bytes, so 7 pixels of 24
    // bits take 24 bytes a row, and every shorter file lacks part of a row.
    for (std::size_t keep = 54; keep < file.size(); ++keep)
        EXPECT_TRUE(bitmapIsCutShort(std::span(file).first(keep))) << keep;

    Bytes topDown = file;
    // A negative height means top-down rows, and -5 still asks for 5 rows. The same length is
    // therefore whole, and one byte less is not.
    put32(topDown, bmp::height, std::uint32_t(-5));
    EXPECT_FALSE(bitmapIsCutShort(topDown));
    EXPECT_TRUE(bitmapIsCutShort(std::span(topDown).first(topDown.size() - 1)));

    // Sizes whose product overflows 64 bits are simply too long.
    for (std::uint32_t h : {0x7fffffffu, 0x80000000u}) {
        // A width near 2^31, times a height near 2^31, times 65535 bits per pixel is about 2^78.
        // 0x80000000 is also negative as a signed height, so both row orders are tried.
        Bytes huge = file;
        put32(huge, bmp::width, 0x7fffffff);
        put32(huge, bmp::height, h);
        put16(huge, bmp::bitCount, 0xffff);
        EXPECT_TRUE(bitmapIsCutShort(huge));
    }

    // Run-length pictures have no fixed length; short files are the
    // reader's to refuse.
    Bytes rle = file;
    put32(rle, bmp::compression, 1);
    EXPECT_FALSE(bitmapIsCutShort(std::span(rle).first(60)));
    // A 20-byte prefix is too short to hold the header, so there is nothing to judge.
    EXPECT_FALSE(bitmapIsCutShort(std::span(file).first(20)));
}

namespace {

// A GIF's skeleton: header, screen with a palette of 4, a graphic control
// extension, then a picture with a palette of 2 and two data blocks.
const Bytes gifHead = join({{'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0}, Bytes(12, 7),
                            {0x21, 0xF9, 4, 0, 0, 0, 0, 0}});
// Image descriptor at 0,0 of 2 by 2, its 6-byte palette, LZW code size 2, sub-blocks of 3 and 2
// bytes, and the zero that ends them.
const Bytes gifPicture = join({{0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0x80}, Bytes(6, 9),
                               {2, 3, 0x44, 0x01, 0x02, 2, 0x03, 0x04, 0}});

}  // namespace

TEST(GifCompletenessTest, EveryCutOfTheFirstPictureIsFound) {
    const Bytes firstFrame = join({gifHead, gifPicture});
    const Bytes whole = join({firstFrame, gifPicture, {0x3B}});
    // Runs up to the whole length. Once the first frame is in, the second frame and the trailer
    // may still be missing without changing the answer.
    for (std::size_t keep = 0; keep <= whole.size(); ++keep)
        EXPECT_EQ(gifFirstFrameIsComplete(std::span(whole).first(keep)), keep >= firstFrame.size())
            << "cut at " << keep;
}

TEST(GifCompletenessTest, StructureCases) {
    struct Case {
        const char* name;
        Bytes file;
        bool complete;
    };
    const Case cases[] = {
        {"GIF87a without extensions or palettes",
         {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0, 0, 0,
          0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 1, 0x44, 0, 0x3B},
         true},
        {"the trailer before any picture", join({gifHead, {0x3B}}), false},
        {"an unknown block", join({gifHead, {0x99}, gifPicture}), false},
        {"not a GIF", join({{'P', 'I', 'F'}, Bytes(gifHead.begin() + 3, gifHead.end()), gifPicture}), false},
        {"a block longer than the file",
         join({gifHead, {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 200, 1, 2}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(gifFirstFrameIsComplete(c.file), c.complete) << c.name;
}
