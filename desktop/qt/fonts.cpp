#include "desktop/qt/fonts.h"

#include <array>
#include <string_view>
#include <utility>

namespace desktop::qt {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kStandIns{{
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
}};

}  // namespace

QString FamilyFor(const std::string& family) {
    const QString given = QString::fromStdString(family);
    for (const auto& [face, standIn] : kStandIns) {
        if (given.compare(QLatin1String(face.data(), static_cast<qsizetype>(face.size())),
                          Qt::CaseInsensitive) == 0) {
            return QLatin1String(standIn.data(), static_cast<qsizetype>(standIn.size()));
        }
    }
    return given;
}

QFont QtFont(const ui::Font& font) {
    QFont result(FamilyFor(font.name));
    if (font.points > 0) {
        result.setPointSizeF(font.points);
    }
    result.setBold(font.bold);
    return result;
}

}  // namespace desktop::qt
