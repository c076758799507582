/*
 * Checks that a picture written to a PNG comes back with the same size and bytes, and that reads
 * and writes that cannot work report failure.
 */
#include "engine/backend/sdl/PngFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

TEST(PngFileTest, PicturesRoundTripWithTheirAlpha) {
    testing_support::TempDir dir("png");
    PixelImage img;
    img.Width = 3, img.Height = 2;
    // Six pixels with alpha from 0 to 255. Colour under alpha 0 must survive too, so a writer that
    // premultiplied would fail here.
    img.Rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 250, 251, 252, 253, 9, 8, 7, 255};
    std::string error;
    ASSERT_TRUE(WritePngFile(dir / "a.png", img, &error)) << error;
    const auto back = ReadPngFile(dir / "a.png", &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->Width, 3);
    EXPECT_EQ(back->Height, 2);
    EXPECT_EQ(back->Rgba, img.Rgba);
}

TEST(PngFileTest, FailuresSayWhat) {
    testing_support::TempDir dir("png");
    std::string error;
    EXPECT_FALSE(ReadPngFile(dir / "missing.png", &error).has_value());
    EXPECT_NE(error.find("missing.png"), std::string::npos);

    std::ofstream(dir / "junk.png") << "not a picture";
    // Emptied so that the message checked next cannot be the one left by the missing file.
    error.clear();
    EXPECT_FALSE(ReadPngFile(dir / "junk.png", &error).has_value());
    EXPECT_FALSE(error.empty());

    PixelImage bad;
    // 2 by 2 pixels at four bytes each need 16 bytes, so 5 cannot fill the picture.
    bad.Width = 2, bad.Height = 2, bad.Rgba.resize(5);
    error.clear();
    EXPECT_FALSE(WritePngFile(dir / "bad.png", bad, &error));
    EXPECT_NE(error.find("does not match"), std::string::npos);
    EXPECT_FALSE(WritePngFile(dir / "no-such-folder" / "x.png", PixelImage{1, 1, {0, 0, 0, 0}, 1}, &error));
}

} // namespace
