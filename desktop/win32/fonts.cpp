/*
 * Picks an installed face for a font the forms ask for and creates the platform's font from it.
 * FontCache::Get looks for a finished font first, then for the face already chosen for that name,
 * and only then asks the platform. The handles it returns stay the cache's or the platform's:
 * callers must not delete them, nor use them after the cache is gone.
 */
#include "desktop/win32/fonts.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "desktop/win32/screen_units.h"
#include "desktop/win32/wide_text.h"
#include "ui/font_stand_ins.h"

namespace desktop::win32 {

namespace {

constexpr double kPointsPerInch = 72;

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

bool IsInstalled(const std::string& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // The field holds LF_FACESIZE characters with the terminator, so a longer name is cut; the
    // zeroed structure supplies the null.
    const std::wstring wide = Widen(face).substr(0, LF_FACESIZE - 1);
    std::copy(wide.begin(), wide.end(), wanted.lfFaceName);
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

std::string InstalledFace(const std::string& face) {
    if (IsInstalled(face)) {
        return face;
    }
    if (const auto standIn = ui::FontStandIn(face); standIn && IsInstalled(std::string(*standIn))) {
        return std::string(*standIn);
    }
    return face;
}

int FontHeight(double points, int dotsPerInch) {
    // A size of 9 points at 96 dots per inch gives 9 * 96 / 72 = 12, so -12; 10 points give 13.33,
    // rounded to -13.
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
    auto installed = faces_.find(font.name);
    if (installed == faces_.end()) {
        // Enumerating fonts is done once for a name, whatever sizes and weights follow; a face
        // installed later goes unnoticed by this cache.
        installed = faces_.emplace(font.name, InstalledFace(font.name)).first;
    }
    const std::wstring face = Widen(installed->second).substr(0, LF_FACESIZE - 1);
    HFONT created = ::CreateFontW(FontHeight(font.points, ScreenDotsPerInchY()), 0, 0, 0,
                                  font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    if (created == nullptr) {
        // The stock font is left out of fonts_, so the destructor does not delete it and the next
        // request tries to create the real font again.
        created = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        return created;
    }
    fonts_.emplace(key, created);
    return created;
}

}  // namespace desktop::win32
