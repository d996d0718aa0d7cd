#include "win32/preview_pane.h"
#include "win32/box_window.h"
#include "win32/utf16.h"
#include "win32/window_class.h"

#include <cmath>
#include <vector>

namespace snapkin::win32 {

namespace {
constexpr const char* kImageClass = "SnapkinImage";
constexpr int kImage1Id = 1302;

int toPixels(double twips, int twipsPerPixel) {
    return static_cast<int>(std::lround(twips / (twipsPerPixel > 0 ? twipsPerPixel : 15)));
}
} // namespace

void Win32PreviewPane::attach(HWND picture1, HWND label1, int twipsPerPixelX, int twipsPerPixelY) {
    picture1_ = picture1;
    label1_ = label1;
    twipsX_ = twipsPerPixelX;
    twipsY_ = twipsPerPixelY;
    const HINSTANCE instance = instanceOf(picture1);
    registerObjectClass<Win32PreviewPane>(instance, kImageClass);
    image1_ =
        CreateWindowExA(0, kImageClass, "", WS_CHILD, 0, 0, 0, 0, picture1,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kImage1Id)), instance, this);
}

LRESULT Win32PreviewPane::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        paintImage(hwnd);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1; // the paint covers the whole window
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void Win32PreviewPane::paintImage(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    const Picture* picture = image_.picture.get();
    if (picture && !picture->empty()) {
        // GDI wants bottom-up rows of blue, green, red, each padded to four bytes.
        const int stride = (picture->width * 3 + 3) & ~3;
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * picture->height);
        for (int y = 0; y < picture->height; ++y) {
            const std::uint8_t* from =
                &picture->rgb[static_cast<std::size_t>(y) * picture->width * 3];
            std::uint8_t* to = &bits[static_cast<std::size_t>(picture->height - 1 - y) * stride];
            for (int x = 0; x < picture->width; ++x) {
                to[x * 3] = from[x * 3 + 2];
                to[x * 3 + 1] = from[x * 3 + 1];
                to[x * 3 + 2] = from[x * 3];
            }
        }
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture->width;
        info.bmiHeader.biHeight = picture->height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // Without stretching the picture keeps its own size and the window clips it.
        const int w = image_.stretch ? r.right : picture->width;
        const int h = image_.stretch ? r.bottom : picture->height;
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, w, h, 0, 0, picture->width, picture->height, bits.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    EndPaint(hwnd, &ps);
}

void Win32PreviewPane::showImage(const ImageControl& image) {
    image_ = image;
    if (!image1_) return;
    const bool visible = image.visible && image.picture && !image.picture->empty();
    SetWindowPos(image1_, nullptr, toPixels(image.left, twipsX_), toPixels(image.top, twipsY_),
                 toPixels(image.width, twipsX_), toPixels(image.height, twipsY_),
                 SWP_NOZORDER | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    InvalidateRect(picture1_, nullptr, TRUE);
    InvalidateRect(image1_, nullptr, FALSE);
    UpdateWindow(picture1_);
}

void Win32PreviewPane::setPictureBoxVisible(bool visible) {
    ShowWindow(picture1_, visible ? SW_SHOWNA : SW_HIDE);
    if (visible) UpdateWindow(picture1_);
}

std::optional<TwipsSize> Win32PreviewPane::pictureBoxInnerSize() {
    RECT r;
    if (!picture1_ || !GetClientRect(picture1_, &r)) return std::nullopt;
    return TwipsSize{r.right * twipsX_, r.bottom * twipsY_};
}

TwipsSize Win32PreviewPane::pictureBoxOuterSize() {
    RECT r = {};
    if (picture1_) GetWindowRect(picture1_, &r);
    return {(r.right - r.left) * twipsX_, (r.bottom - r.top) * twipsY_};
}

void Win32PreviewPane::setLabelCaption(const std::string& text) {
    setUnicodeText(label1_, text);
    UpdateWindow(label1_);
}

void Win32MessageBoxes::showMessage(const std::string& text, const std::string& title) {
    MessageBoxA(owner_(), text.c_str(), title.c_str(), MB_OK);
}

bool Win32MessageBoxes::askYesNo(const std::string& text, const std::string& title) {
    return MessageBoxW(owner_(), toUtf16(text).c_str(), toUtf16(title).c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace snapkin::win32
