/*
 * Checks which picture stands for an avatar number and how pixels turn grey, both against fixed
 * tables of expected values.
 */
#include <gtest/gtest.h>

#include "FaceChoice.h"
#include "GreyImage.h"

TEST(FaceChoice, BuiltInPicturesAndFilesByNumber)
{
    // Numbers up to 100 use no file; from 101 on, the folder in these rows is the number's last
    // digit, so 123 lies in folder 3. The fallback follows the gender only for numbers with a
    // file.
    const struct
    {
        int faceId;
        bool female;
        bool fromFile;
        const char* file;
        unsigned bitmap;
    } cases[] = {
        {0, false, false, "", 195},
        {0, true, false, "", 195},
        {7, true, false, "", 194},
        {7, false, false, "", 194},
        {100, true, false, "", 194},
        {-3, true, false, "", 194},
        {123, true, true, "C:\\bt\\FaceImg\\3\\123.jpg", 195},
        {123, false, true, "C:\\bt\\FaceImg\\3\\123.jpg", 194},
        {101, false, true, "C:\\bt\\FaceImg\\1\\101.jpg", 194},
        {2147483647, false, true, "C:\\bt\\FaceImg\\7\\2147483647.jpg", 194},
    };
    for (const auto& c : cases) {
        const tagFaceSource source = ChooseFaceSource(c.faceId, c.female, "C:\\bt");
        EXPECT_EQ(source.fromFile, c.fromFile) << c.faceId;
        EXPECT_EQ(source.file, c.fromFile ? c.file : "") << c.faceId;
        EXPECT_EQ(source.fallback, c.bitmap) << c.faceId << (c.female ? " female" : " male");
    }
}

TEST(GreyImage, TwentyFourBitRowsBecomeGrey)
{
    // Two rows of two pixels with padding, walked bottom-up through a negative pitch.
    uint8_t pixels[2 * 8] = {100, 200, 50, 0, 0, 0, 0xEE, 0xEE, 255, 255, 255, 10, 20, 30, 0xEE, 0xEE};
    // The start is the second row in memory, and the negative pitch leads back to the first.
    GreyRows24(pixels + 8, 2, 2, -8);
    // 100 and 200 give 170, three tenths of the first byte plus seven tenths of the second. The
    // 0xEE padding must stay untouched.
    const uint8_t expected[16] = {170, 170, 170, 0, 0, 0, 0xEE, 0xEE, 255, 255, 255, 17, 17, 17, 0xEE, 0xEE};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(pixels[i], expected[i]) << "byte " << i;
    EXPECT_EQ(GreyOfColour(50, 200), 155);
    EXPECT_EQ(GreyOfColour(255, 255), 255);
}
