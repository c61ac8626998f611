#pragma once

#include <map>
#include <tuple>

#include "desktop/win32/win32_api.h"
#include "ui/appearance.h"

namespace desktop::win32 {

// The fonts of the forms by face, size and weight, each created once and
// deleted with the cache.
class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache();

    HFONT Get(const ui::Font& font);

private:
    std::map<std::tuple<std::string, double, bool>, HFONT> fonts_;
    std::map<std::string, std::string> faces_;
};

// The face to ask the font mapper for: the named one when it is installed,
// else its metric-compatible stand-in when that is (as under Wine, which
// brings neither Arial nor Times New Roman), else the named one, for the
// mapper to choose.
std::string InstalledFace(const std::string& face);

// The height to ask for: the character height in pixels, negative as the
// font mapper takes it, for a size in points at a resolution.
int FontHeight(double points, int dotsPerInch);

}  // namespace desktop::win32
