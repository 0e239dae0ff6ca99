// The Direct3D presenter's arithmetic: where the picture and the blurred
// backdrop go, the constant buffer's layout and the screenshot header.
#include <gtest/gtest.h>

#include <cstring>

#include "host/present/d3d_layout.h"

namespace {

struct LayoutCase {
    int aspect, width, height;
    double pw, ph;  // the picture's size in pixels
    bool blur;
};

TEST(PresentLayout, PictureSizeAndBlurByAspectMode) {
    const LayoutCase cases[] = {
        {0, 1920, 1080, 1440, 1080, true},        // 4:3 with blurred 240-pixel sides
        {1, 1920, 1080, 1440, 1080, false},       // the same with black bars
        {2, 1920, 1080, 1920, 1080, false},       // stretched
        {3, 1920, 1080, 1920, 1440, false},       // covering, cut off above and below
        {0, 1000, 1000, 1000, 750, false},        // bars above and below: no blur
        {3, 1000, 1000, 4000.0 / 3, 1000, false}, // covering, cut off at the sides
        {0, 1441, 1080, 1440, 1080, false},       // a one-pixel gap is not blurred
        {0, 1442, 1080, 1440, 1080, true},
        {4, 1920, 1080, 1440, 1080, true},        // the mode is taken mod 4
        {0, 1, 1, 1, 0.75, false},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "aspect " << c.aspect << ", " << c.width << "x" << c.height);
        const D3dLayout l = d3d_layout(c.aspect, c.width, c.height);
        EXPECT_DOUBLE_EQ(l.picture.out_w, c.pw);
        EXPECT_DOUBLE_EQ(l.picture.out_h, c.ph);
        // Centred, in normalized device coordinates with +1 at the top.
        EXPECT_DOUBLE_EQ(l.picture.rect[0], -c.pw / c.width);
        EXPECT_DOUBLE_EQ(l.picture.rect[1], c.ph / c.height);
        EXPECT_DOUBLE_EQ(l.picture.rect[2], c.pw / c.width);
        EXPECT_DOUBLE_EQ(l.picture.rect[3], -c.ph / c.height);
        EXPECT_EQ(l.blur, c.blur);
    }
}

TEST(PresentLayout, BackdropShowsTheMiddleOfTheCoveringPicture) {
    // 1920 x 1080: the covering picture is 1920 x 1440, of which the window
    // shows the middle three quarters of the height.
    const D3dLayout l = d3d_layout(0, 1920, 1080);
    const double want_rect[4] = {-1, 1, 1, -1}, want_uv[4] = {0, 0.125, 1, 0.75};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(l.backdrop.rect[i], want_rect[i]);
        EXPECT_DOUBLE_EQ(l.backdrop.uv[i], want_uv[i]);
    }
    EXPECT_EQ(l.backdrop.out_w, 1920);
    EXPECT_EQ(l.backdrop.out_h, 1080);
}

TEST(PresentLayout, ConstantBufferOrderAndBlurLevel) {
    const D3dLayout l = d3d_layout(0, 1920, 1080);
    const D3dConstants c = d3d_constants(l.backdrop, true, d3d_blur_mip(10), 0.5, 768, 240, 5);
    const float want[16] = {-1, 1, 1, -1, 768, 240, 1920, 1080, 5, 3, 0.5f, 1, 0, 0.125f, 1, 0.75f};
    float got[16];
    std::memcpy(got, &c, sizeof got);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], want[i]) << "float " << i;
    EXPECT_EQ(d3d_constants(l.picture, false, 0, 1.0, 768, 240, 2).prm[3], 0.0f);
    // Level 3, or the smallest there is.
    EXPECT_EQ(d3d_blur_mip(4), 3);
    EXPECT_EQ(d3d_blur_mip(3), 2);
    EXPECT_EQ(d3d_blur_mip(1), 0);
}

TEST(PresentLayout, ScreenshotHeaderIsTopDown32Bit) {
    u8 h[54];
    d3d_bmp_header(1920, 1080, h);
    auto le = [&](int at, int bytes) {
        u32 v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | h[at + i];
        return v;
    };
    EXPECT_EQ(h[0], 'B');
    EXPECT_EQ(h[1], 'M');
    EXPECT_EQ(le(2, 4), 54u + 1920u * 1080u * 4u);
    EXPECT_EQ(le(6, 4), 0u);
    EXPECT_EQ(le(10, 4), 54u);
    EXPECT_EQ(le(14, 4), 40u);
    EXPECT_EQ(le(18, 4), 1920u);
    EXPECT_EQ(static_cast<int32_t>(le(22, 4)), -1080);
    EXPECT_EQ(le(26, 2), 1u);
    EXPECT_EQ(le(28, 2), 32u);
    for (int i = 30; i < 54; ++i) EXPECT_EQ(h[i], 0) << "byte " << i;
}

}  // namespace
