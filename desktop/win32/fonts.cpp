#include "desktop/win32/fonts.h"

#include <cmath>

#include "desktop/win32/screen_units.h"
#include "desktop/win32/wide_text.h"

namespace desktop::win32 {

namespace {

constexpr double kPointsPerInch = 72;

}  // namespace

int FontHeight(double points, int dotsPerInch) {
    return -static_cast<int>(std::lround(points * dotsPerInch / kPointsPerInch));
}

FontCache::~FontCache() {
    for (const auto& [key, font] : fonts_) {
        ::DeleteObject(font);
    }
}

HFONT FontCache::Get(const ui::Font& font) {
    const auto key = std::make_tuple(font.name, font.points, font.bold);
    if (const auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    const std::wstring face = Widen(font.name).substr(0, LF_FACESIZE - 1);
    HFONT created = ::CreateFontW(FontHeight(font.points, ScreenDotsPerInchY()), 0, 0, 0,
                                  font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    if (created == nullptr) {
        created = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        return created;
    }
    fonts_.emplace(key, created);
    return created;
}

}  // namespace desktop::win32
