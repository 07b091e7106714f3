// The screen as the driver reads it: blocks of pixels, and points on it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "basics.h"

namespace e2e {

// A block of the screen, grabbed at once.
class Grab {
public:
    // Radius 4 around (100,50) copies 9 by 9 pixels, from (96,46) to (104,54); radius 0 copies the
    // one pixel.
    Grab(POINT centre, int radius) : left_(centre.x - radius), top_(centre.y - radius), side_(2 * radius + 1) {
        pixels_.resize(size_t(side_) * size_t(side_));
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = side_;
        // A negative height stores the top row first, so rows run downwards like screen y.
        bi.bmiHeader.biHeight = -side_;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(mem, dib);
        BitBlt(mem, 0, 0, side_, side_, screen, left_, top_, SRCCOPY);
        // GDI may batch the copy, so it must be flushed before bits is read directly.
        GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        for (size_t i = 0; i < pixels_.size(); ++i) {
            DWORD v = p[i];  // 0x00RRGGBB in a DIB
            // COLORREF keeps red in the low byte, where the DIB has blue: 0x00FF0000 becomes
            // 0x000000FF.
            pixels_[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
        }
        // GDI does not delete a bitmap still selected into a DC, so the old one goes back first.
        SelectObject(mem, old);
        DeleteObject(dib);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
    // Takes screen coordinates, which must lie inside the grabbed block.
    COLORREF At(int x, int y) const { return pixels_[size_t(y - top_) * size_t(side_) + size_t(x - left_)]; }
    int Count(COLORREF c) const {
        int n = 0;
        for (COLORREF p : pixels_) n += p == c;
        return n;
    }
    // Mean position of the pixels of color c.
    bool Centre(COLORREF c, double& x, double& y) const {
        double sx = 0, sy = 0;
        int n = 0;
        for (int j = 0; j < side_; ++j)
            for (int i = 0; i < side_; ++i)
                if (pixels_[size_t(j) * size_t(side_) + size_t(i)] == c) sx += left_ + i, sy += top_ + j, ++n;
        // Without a match x and y keep the caller's values.
        if (n == 0) return false;
        x = sx / n;
        y = sy / n;
        return true;
    }
    // One line per pixel row, top first: R for Red, a dot for OverlayBack, a question mark for
    // other colors.
    std::wstring Dump() const {
        std::wstring s;
        for (int j = 0; j < side_; ++j) {
            s += L"\n   ";
            for (int i = 0; i < side_; ++i) {
                COLORREF p = pixels_[size_t(j) * size_t(side_) + size_t(i)];
                s += p == Red ? L'R' : p == OverlayBack ? L'.' : L'?';
            }
        }
        return s;
    }

private:
    int left_, top_, side_;
    std::vector<COLORREF> pixels_;
};

inline POINT Offset(POINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
// Integer division drops a half: 200 and 301 give 250.
inline POINT Mid(POINT a, POINT b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
inline std::wstring Str(POINT p) { return L"(" + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L")"; }

}  // namespace e2e
