#include "desktop/qt/fonts.h"

#include "ui/font_stand_ins.h"

namespace desktop::qt {

QString FamilyFor(const std::string& family) {
    if (const auto standIn = ui::FontStandIn(family)) {
        return QString::fromUtf8(standIn->data(), static_cast<qsizetype>(standIn->size()));
    }
    return QString::fromStdString(family);
}

QFont QtFont(const ui::Font& font) {
    QFont result(FamilyFor(font.name));
    // QFont takes only sizes above zero; without one, the default size stays.
    if (font.points > 0) {
        result.setPointSizeF(font.points);
    }
    result.setBold(font.bold);
    return result;
}

}  // namespace desktop::qt
