/*
 * Makes a single-colour copy of an icon and tells whether high contrast is on. RecolouredIcon
 * reads the icon's colour bitmap into memory, replaces the colour bits, copies the pixels into a
 * new bitmap and joins that with the old mask. The source icon is left unchanged.
 */
#include "win32/recoloured_icon.h"

#include <cstdint>
#include <vector>

namespace quenmarch::win32 {
namespace {

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

}  // namespace

UniqueIcon RecolouredIcon(HICON icon, COLORREF colour) {
  ICONINFO info{};
  if (icon == nullptr || GetIconInfo(icon, &info) == 0) return UniqueIcon();
  // GetIconInfo creates copies of both bitmaps, which the caller must delete. A black-and-white
  // icon has no colour bitmap and ends at the check below.
  const UniqueBitmap colours(info.hbmColor);
  const UniqueBitmap mask(info.hbmMask);
  BITMAP shape{};
  if (!colours || GetObjectW(colours.get(), sizeof(shape), &shape) == 0) return UniqueIcon();

  // The pixels as 32-bit BGRA, top row first.
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = shape.bmWidth;
  format.bmiHeader.biHeight = -shape.bmHeight;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(shape.bmWidth) *
                                    static_cast<std::size_t>(shape.bmHeight));
  HDC screen = GetDC(nullptr);
  const int read = GetDIBits(screen, colours.get(), 0, static_cast<UINT>(shape.bmHeight),
                             pixels.data(), &format, DIB_RGB_COLORS);
  if (read == 0) {
    ReleaseDC(nullptr, screen);
    return UniqueIcon();
  }
  // COLORREF holds red in its low byte, the pixel in bits 16 to 23, so RGB(255, 128, 0), which is
  // 0x000080FF, becomes 0x00FF8000. A pixel 0x80404040 then turns into 0x80FF8000.
  const std::uint32_t rgb = (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                            (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
                            GetBValue(colour);
  for (std::uint32_t& pixel : pixels) pixel = (pixel & 0xFF000000U) | rgb;
  void* bits = nullptr;
  const UniqueBitmap recoloured(
      CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  ReleaseDC(nullptr, screen);
  if (!recoloured || bits == nullptr) return UniqueIcon();
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));

  // The copy keeps the mask and the icon flag. CreateIconIndirect copies the bitmaps, so the
  // guards may delete theirs afterwards.
  ICONINFO made = info;
  made.hbmColor = recoloured.get();
  return UniqueIcon(CreateIconIndirect(&made));
}

bool HighContrastOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != 0 &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace quenmarch::win32
