// What a window shows: its client area painted now and read back from its
// own DC, a 0x00RRGGBB value a pixel, row by row.
#pragma once

#include "platform/win32/win.h"

#include <cstdint>
#include <vector>

namespace varnholt::win32 {

struct ClientPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // redraw: the RedrawWindow flags that make the window paint first.
    ClientPixels(HWND hwnd, UINT redraw) {
        RedrawWindow(hwnd, nullptr, nullptr, redraw);
        RECT r{};
        GetClientRect(hwnd, &r);
        width = r.right;
        height = r.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HDC window = GetDC(hwnd);
        BitBlt(dc, 0, 0, width, height, window, 0, 0, SRCCOPY);
        ReleaseDC(hwnd, window);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        pixels.assign(p, p + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
};

}  // namespace varnholt::win32
