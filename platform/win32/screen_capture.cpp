/*
 * Copies a rectangle of the screen into an image's pixels by way of a DIB section held in a memory
 * DC. The section is remade only when the size asked for differs from the last; each read clears
 * it, blits the screen in and copies the bits out.
 */
#include "platform/win32/screen_capture.h"

#include <cstring>

namespace varnholt::win32 {

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

ScreenCapture::~ScreenCapture() {
    if (!dc_) return;
    SelectObject(dc_, initial_);
    if (bitmap_) DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void ScreenCapture::Read(ScreenImage& image) {
    if (width_ != image.width || height_ != image.height) {
        if (dc_ == nullptr) dc_ = CreateCompatibleDC(nullptr);
        if (bitmap_) {
            // A bitmap must not be deleted while a DC holds it, so the DC's first bitmap goes back
            // in; the SelectObject below then returns that same one, which keeps initial_ right
            // for the destructor.
            SelectObject(dc_, initial_);
            DeleteObject(bitmap_);
        }
        const BITMAPINFO info = TopDown32(image.width, image.height);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        initial_ = SelectObject(dc_, bitmap_);
        bits_ = static_cast<std::uint32_t*>(bits);
        width_ = image.width;
        height_ = image.height;
    }
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    image.pixels.assign(count, 0);
    if (bits_ == nullptr) return;
    // Off the screen stays black.
    std::memset(bits_, 0, count * sizeof(std::uint32_t));
    HDC screen = GetDC(nullptr);
    BitBlt(dc_, 0, 0, image.width, image.height, screen, image.origin.x, image.origin.y, SRCCOPY | CAPTUREBLT);
    ReleaseDC(nullptr, screen);
    // GDI may batch the blit; the flush completes it before the bits are read directly.
    GdiFlush();
    // A 32-bit DIB's pixels are 0x00RRGGBB, as the image's.
    for (std::size_t i = 0; i < count; ++i) image.pixels[i] = bits_[i] & 0x00FFFFFFu;
}

}  // namespace varnholt::win32
